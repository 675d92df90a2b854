import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { getArousal } from '../organism/arousal';
import { subscribe, SUBTLE_PULSE } from '../organism/heartbeat';
import { arousedDepth } from '../organism/arousal';
import { getValence } from '../organism/valence';
import { Palette } from '../theme/tokens';
import { bondColour, mix } from './bondColour';
import {
  arcPath,
  DOT,
  DOT_REST_FRACTION,
  MARK_BOX,
  pointOnRing,
  RING_CENTRE,
  RING_GROUP,
  RINGS,
  WIDE_BOX,
  wantsWideLockup,
} from './logoGeometry';
import {
  beatLevel,
  dotFraction,
  drawSways,
  pulseFor,
  swayAngle,
  type BeatPulse,
} from './logoMotion';

interface KSLogoProps {
  animated?: boolean;
  onPress?: () => void;
  label?: string;
  style?: CSSProperties;
}

const { x: RING_CENTRE_X, y: RING_CENTRE_Y } = RING_CENTRE;
const RING_TRANSFORM = `translate(${RING_GROUP.at.x} ${RING_GROUP.at.y}) scale(${RING_GROUP.scale}) translate(${-RING_GROUP.about.x} ${-RING_GROUP.about.y})`;
const INSCRIPTION = 'केस्ट्रिन';
// The product's initials, large and faint behind the rings.
const FAINT_LETTERS = [
  { letter: 'K', x: 300 },
  { letter: 'S', x: 724 },
];
const INSCRIPTION_ARC = arcPath(330, 200, 340);

interface Painted {
  rings: (SVGGElement | null)[];
  swell: SVGGElement | null;
  dot: SVGCircleElement | null;
  magenta: SVGElement[];
  forest: SVGElement[];
  core: SVGElement | null;
  inscription: SVGElement[];
  faint: SVGElement[];
}

function paint(p: Painted, beat: number, arousal: number, valence: number) {
  const peak = mix(bondColour(valence, Palette.berry), Palette.void, arousal);
  const magenta = mix(bondColour(valence, Palette.magenta), peak, beat);
  const forest = mix(bondColour(valence, Palette.forest), bondColour(valence, Palette.green), beat);
  const core = mix(bondColour(valence, Palette.amber), bondColour(valence, Palette.gold), beat);
  const quiet = mix(Palette.cosmic, Palette.indigo, beat);
  const faint = mix(Palette.cosmic, Palette.indigo, beat * arousedDepth(SUBTLE_PULSE, arousal));
  const set = (elements: SVGElement[], colour: string) =>
    elements.forEach((e) => e.setAttribute(e.tagName === 'path' ? 'stroke' : 'fill', colour));
  set(p.magenta, magenta);
  set(p.forest, forest);
  set(p.inscription, quiet);
  set(p.faint, faint);
  p.core?.setAttribute('fill', core);
}

// The product's living mark: rings that sway, swell with the heartbeat and take their colours from
// arousal and valence.
export function KSLogo({ animated = true, onPress, label = 'Kestrine', style }: KSLogoProps) {
  const box = useRef<HTMLDivElement>(null);
  const [wide, setWide] = useState(false);
  const painted = useRef<Painted>({
    rings: [],
    swell: null,
    dot: null,
    magenta: [],
    forest: [],
    core: null,
    inscription: [],
    faint: [],
  });

  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    const measure = () => {
      const { width, height } = element.getBoundingClientRect();
      if (width > 0 && height > 0) setWide(wantsWideLockup(width, height));
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    const p = painted.current;
    const svg = box.current?.querySelector('svg');
    if (!svg) return;
    p.magenta = [...svg.querySelectorAll<SVGElement>('[data-tint="magenta"]')];
    p.forest = [...svg.querySelectorAll<SVGElement>('[data-tint="forest"]')];
    p.inscription = [...svg.querySelectorAll<SVGElement>('[data-tint="inscription"]')];
    p.faint = [...svg.querySelectorAll<SVGElement>('[data-tint="faint"]')];
    p.core = svg.querySelector<SVGElement>('[data-tint="core"]');
    paint(p, 0, getArousal(), getValence());
    if (!animated) return;

    const sways = drawSways(
      RINGS.map((r) => r.radius),
      RINGS[0]!.radius,
    );
    const start = performance.now();
    let pulse: BeatPulse | null = null;
    const unsubscribe = subscribe((beat) => {
      pulse = pulseFor(beat, performance.now());
    });
    let frame = 0;
    const step = (now: number) => {
      const t = (now - start) / 1000;
      sways.rings.forEach((sway, i) => {
        p.rings[i]?.setAttribute(
          'transform',
          `rotate(${swayAngle(sway, t).toFixed(3)} ${RING_CENTRE_X} ${RING_CENTRE_Y})`,
        );
      });
      const along = DOT.from + dotFraction(sways.dot, DOT_REST_FRACTION, t) * (DOT.to - DOT.from);
      const at = pointOnRing(RINGS[0]!.radius, along);
      p.dot?.setAttribute('cx', at.x.toFixed(2));
      p.dot?.setAttribute('cy', at.y.toFixed(2));
      const arousal = getArousal();
      const beat = beatLevel(pulse, now);
      const swell = 1 + beat * (0.018 + arousal * (0.2 - 0.018));
      p.swell?.setAttribute(
        'transform',
        `translate(${RING_GROUP.at.x} ${RING_GROUP.at.y}) scale(${swell.toFixed(4)}) translate(${-RING_GROUP.at.x} ${-RING_GROUP.at.y})`,
      );
      paint(p, beat, arousal, getValence());
      frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => {
      cancelAnimationFrame(frame);
      unsubscribe();
    };
  }, [animated, wide]);

  const restDot = pointOnRing(RINGS[0]!.radius, DOT.rest);
  const rings = (
    <g ref={(g) => void (painted.current.swell = g)}>
      <g transform={RING_TRANSFORM}>
        {RINGS.map((ring, i) => (
          <g key={ring.radius} ref={(g) => void (painted.current.rings[i] = g)}>
            {ring.segments.map((segment) => (
              <path
                key={segment.from}
                d={arcPath(ring.radius, segment.from, segment.to)}
                fill="none"
                strokeWidth={segment.width}
                strokeLinecap="round"
                data-tint={segment.colour === Palette.forest ? 'forest' : 'magenta'}
              />
            ))}
            {i === 0 && (
              <circle
                ref={(c) => void (painted.current.dot = c)}
                cx={restDot.x}
                cy={restDot.y}
                r={DOT.radius}
                data-tint="forest"
              />
            )}
          </g>
        ))}
        <path
          data-tint="core"
          d={`M${RING_CENTRE_X} ${RING_CENTRE_Y - 34}C${RING_CENTRE_X + 22} ${RING_CENTRE_Y - 10} ${RING_CENTRE_X + 22} ${RING_CENTRE_Y + 14} ${RING_CENTRE_X} ${RING_CENTRE_Y + 30}C${RING_CENTRE_X - 22} ${RING_CENTRE_Y + 14} ${RING_CENTRE_X - 22} ${RING_CENTRE_Y - 10} ${RING_CENTRE_X} ${RING_CENTRE_Y - 34}Z`}
        />
        <path
          id="ks-logo-arc"
          d={INSCRIPTION_ARC}
          fill="none"
          strokeWidth={14}
          strokeLinecap="round"
          data-tint="inscription"
        />
        <text
          fontSize={54}
          textAnchor="middle"
          data-tint="inscription"
          fontFamily="system-ui, sans-serif"
        >
          <textPath href="#ks-logo-arc" startOffset="50%" dy={-18}>
            {INSCRIPTION}
          </textPath>
        </text>
      </g>
    </g>
  );

  const wordmark = (x: number, y: number, size: number, anchor: 'middle' | 'start') => (
    <text
      x={x}
      y={y}
      fontSize={size}
      fontWeight={800}
      textAnchor={anchor}
      letterSpacing={size * 0.04}
      fontFamily="Poppins, system-ui, sans-serif"
      data-tint="magenta"
    >
      <tspan x={x}>KES</tspan>
      <tspan x={x} dy={size * 0.92}>
        TRINE
      </tspan>
    </text>
  );

  const svg = wide ? (
    <svg
      viewBox={`0 0 ${WIDE_BOX.width} ${WIDE_BOX.height}`}
      width="100%"
      height="100%"
      role="img"
      aria-label={label}
    >
      <g transform="translate(-206 -134)">{rings}</g>
      {wordmark(720, 270, 150, 'start')}
    </svg>
  ) : (
    <svg
      viewBox={`0 0 ${MARK_BOX.width} ${MARK_BOX.height}`}
      width="100%"
      height="100%"
      role="img"
      aria-label={label}
    >
      {FAINT_LETTERS.map(({ letter, x }) => (
        <text
          key={letter}
          x={x}
          y={620}
          fontSize={640}
          fontWeight={800}
          textAnchor="middle"
          data-tint="faint"
          fontFamily="Poppins, system-ui, sans-serif"
        >
          {letter}
        </text>
      ))}
      {rings}
      {wordmark(512, 860, 112, 'middle')}
    </svg>
  );

  const common = { ref: box, style: { width: '100%', height: '100%', ...style } };
  if (!onPress) return <div {...common}>{svg}</div>;
  // Named by its picture, as an image button is by its image's text: a label on the button itself
  // would not contain the letters the picture draws, which voice control takes as its name.
  return (
    <div {...common}>
      <button
        type="button"
        onClick={onPress}
        style={{ all: 'unset', display: 'block', width: '100%', height: '100%', cursor: 'pointer' }}
      >
        {svg}
      </button>
    </div>
  );
}
