import { useEffect, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { fontFamilyFor } from '../theme/tokens';
import { useTranslation } from './I18nProvider';
import { BRAND_NAMES, LOCALE_NAMES, type Locale } from './locales';
import styles from './LanguageMarquee.module.css';
import { marqueeOrder } from './marqueeOrder';

const REST_SPEED = 22;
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
  });

  useEffect(() => {
    const motion = motionRef.current;
    let frame = 0;
    let previous = performance.now();
    const step = (now: number) => {
      const seconds = Math.min((now - previous) / 1000, LONGEST_STEP_SECONDS);
      previous = now;
      const element = track.current;
      if (element && !motion.dragging) {
        motion.speed += (REST_SPEED - motion.speed) * (1 - Math.exp(-seconds / SETTLE_SECONDS));
        motion.offset -= motion.speed * seconds;
      }
      if (element) {
        const copyWidth = element.scrollWidth / 2;
        if (copyWidth > 0) motion.offset = ((motion.offset % copyWidth) - copyWidth) % copyWidth;
        element.style.transform = `translateX(${motion.offset}px)`;
      }
      frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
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
    motion.offset += dx;
    motion.moved += Math.abs(dx);
    // Capture only once it is a drag, so a plain press still clicks the entry under it.
    if (motion.moved > DRAG_SLOP) band.current?.setPointerCapture?.(event.pointerId);
    motion.dragSpeed = -dx / dt;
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
