import { useEffect, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { getArousal } from '../organism/arousal';
import { subscribe } from '../organism/heartbeat';
import { fontFamilyFor } from '../theme/tokens';
import { useTranslation } from './I18nProvider';
import { BRAND_NAMES, LOCALE_NAMES, type Locale } from './locales';
import styles from './LanguageMarquee.module.css';
import { marqueeOrder } from './marqueeOrder';
import { bandSpeed, labelColour, REST_SPEED, waveLevel, type Sweep } from './marqueeWave';

const MAX_FLING = 2200;
const SETTLE_SECONDS = 0.75;
const LONGEST_STEP_SECONDS = 0.05;
const DRAG_SLOP = 6;

interface LanguageMarqueeProps {
  onChange?: (code: Locale, needsRestart: boolean) => void;
}

function usePrefersReducedMotion(): boolean {
  const query =
    typeof matchMedia === 'function' ? matchMedia('(prefers-reduced-motion: reduce)') : null;
  const [reduced, setReduced] = useState(query?.matches ?? false);
  useEffect(() => {
    if (!query) return;
    const onChange = () => setReduced(query.matches);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, [query]);
  return reduced;
}

// The language picker: the product's name in every language, drifting past as one endless band.
export function LanguageMarquee({ onChange }: LanguageMarqueeProps) {
  const { locale, deviceLocale, setLocale, t } = useTranslation();
  const reduced = usePrefersReducedMotion();
  const [order] = useState(() => marqueeOrder(deviceLocale, locale));

  const choose = (code: Locale) => {
    if (code === locale) return;
    void setLocale(code).then(({ needsRestart }) => onChange?.(code, needsRestart));
  };

  const entries = (copy: number) =>
    order.map((code, index) => (
      <button
        key={`${copy}-${index}`}
        type="button"
        className={styles.entry}
        style={{ fontFamily: fontFamilyFor('semibold', code) }}
        lang={code}
        aria-label={LOCALE_NAMES[code]}
        aria-current={code === locale}
        aria-hidden={copy > 0 || undefined}
        tabIndex={copy > 0 ? -1 : undefined}
        onClick={() => choose(code)}
      >
        {BRAND_NAMES[code]}
      </button>
    ));

  if (reduced) {
    return (
      <nav className={styles.still} aria-label={t('app.language.label')}>
        {entries(0)}
      </nav>
    );
  }
  return <MovingBand label={t('app.language.label')}>{[entries(0), entries(1)]}</MovingBand>;
}

function MovingBand({ label, children }: { label: string; children: [ReactNode, ReactNode] }) {
  const band = useRef<HTMLElement>(null);
  const track = useRef<HTMLDivElement>(null);
  const motionRef = useRef({
    offset: 0,
    speed: REST_SPEED,
    dragging: false,
    moved: 0,
    lastX: 0,
    lastT: 0,
    dragSpeed: 0,
    // The band drifts towards the start edge; in right-to-left it is anchored at the right and
    // must move the other way, or its start would drift off and leave the band empty.
    sign: 1,
  });

  useEffect(() => {
    const motion = motionRef.current;
    motion.sign = band.current && getComputedStyle(band.current).direction === 'rtl' ? -1 : 1;
    let sweeps: Sweep[] = [];
    const unsubscribe = subscribe((beat) => {
      sweeps = [...sweeps.slice(-1), { beat, at: performance.now() }];
    });
    let frame = 0;
    let previous = performance.now();
    const step = (now: number) => {
      const seconds = Math.min((now - previous) / 1000, LONGEST_STEP_SECONDS);
      previous = now;
      const element = track.current;
      const arousal = getArousal();
      // A member moving through the entries by keyboard needs them to hold still.
      const focused = band.current?.querySelector(':focus-visible') != null;
      if (element && !motion.dragging && !focused) {
        const target = bandSpeed(arousal);
        motion.speed += (target - motion.speed) * (1 - Math.exp(-seconds / SETTLE_SECONDS));
        motion.offset -= motion.speed * seconds;
      }
      if (element) {
        const copyWidth = element.scrollWidth / 2;
        // Not while an entry has focus: the wrap would swap it for its hidden copy.
        if (copyWidth > 0 && !focused)
          motion.offset = ((motion.offset % copyWidth) - copyWidth) % copyWidth;
        element.style.transform = `translateX(${motion.sign * motion.offset}px)`;
        if (band.current && sweeps.length) paintWave(band.current, element, sweeps, arousal, now);
      }
      frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => {
      cancelAnimationFrame(frame);
      unsubscribe();
    };
  }, []);

  const onPointerDown = (event: PointerEvent) => {
    const motion = motionRef.current;
    motion.dragging = true;
    motion.moved = 0;
    motion.lastX = event.clientX;
    motion.lastT = event.timeStamp;
    motion.dragSpeed = 0;
  };
  const onPointerMove = (event: PointerEvent) => {
    const motion = motionRef.current;
    if (!motion.dragging) return;
    const dx = event.clientX - motion.lastX;
    const dt = Math.max(event.timeStamp - motion.lastT, 1) / 1000;
    motion.offset += motion.sign * dx;
    motion.moved += Math.abs(dx);
    // Capture only once it is a drag, so a plain press still clicks the entry under it.
    if (motion.moved > DRAG_SLOP) band.current?.setPointerCapture?.(event.pointerId);
    motion.dragSpeed = (-motion.sign * dx) / dt;
    motion.lastX = event.clientX;
    motion.lastT = event.timeStamp;
  };
  const onPointerUp = () => {
    const motion = motionRef.current;
    if (!motion.dragging) return;
    motion.dragging = false;
    motion.speed = Math.max(-MAX_FLING, Math.min(MAX_FLING, motion.dragSpeed));
  };

  return (
    <nav
      ref={band}
      className={styles.band}
      aria-label={label}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerUp}
      onFocus={(event) => bringIntoView(band.current, event.target, motionRef.current)}
      onClickCapture={(event) => {
        // A drag that ends over an entry is not a choice.
        if (motionRef.current.moved > DRAG_SLOP) event.stopPropagation();
      }}
    >
      <div ref={track} className={styles.track}>
        {children}
      </div>
    </nav>
  );
}

// Moves the band so that an entry reached by keyboard stands fully inside it.
function bringIntoView(
  band: HTMLElement | null,
  entry: EventTarget,
  motion: { offset: number; sign: number },
) {
  if (!band || !(entry instanceof HTMLElement)) return;
  const box = band.getBoundingClientRect();
  const rect = entry.getBoundingClientRect();
  const shift =
    rect.left < box.left
      ? box.left - rect.left
      : rect.right > box.right
        ? box.right - rect.right
        : 0;
  motion.offset += motion.sign * shift;
}

// Colours each label by where it stands in the band when a heartbeat's wave passes; labels take
// their resting colour again once it has gone by.
function paintWave(
  band: HTMLElement,
  track: HTMLElement,
  sweeps: readonly Sweep[],
  arousal: number,
  now: number,
) {
  const box = band.getBoundingClientRect();
  if (box.width <= 0) return;
  const rightToLeft = getComputedStyle(band).direction === 'rtl';
  for (const label of track.children as HTMLCollectionOf<HTMLElement>) {
    const rect = label.getBoundingClientRect();
    const fromLeft = (rect.left + rect.width / 2 - box.left) / box.width;
    if (fromLeft < 0 || fromLeft > 1) continue;
    const level = waveLevel(sweeps, rightToLeft ? 1 - fromLeft : fromLeft, now);
    label.style.color =
      level > 0 ? labelColour(level, label.getAttribute('aria-current') === 'true', arousal) : '';
  }
}
