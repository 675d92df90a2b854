import { useLayoutEffect, useState, type CSSProperties, type ReactNode } from 'react';
import { useShellChromeHeight } from '../shell/ShellChrome';
import styles from './GroundScreen.module.css';
import { GroundOffsetContext, HEADER_HEIGHT_UNTIL_MEASURED } from './groundLayout';
import { withOpacity, Colors, Spacing } from './tokens';
import { useWindowControlsClearance } from './windowControls';

export type Edge = 'top' | 'right' | 'bottom' | 'left';
const ALL_EDGES: readonly Edge[] = ['top', 'right', 'bottom', 'left'];

interface GroundScreenProps {
  /** The edges whose safe-area insets the content keeps clear of. */
  edges?: readonly Edge[];
  header?: ReactNode;
  /** No light fields. */
  plain?: boolean;
  /** Content spanning the whole screen behind the centred column. */
  bleed?: ReactNode;
  /** Stays under the content (KeyboardScreen). */
  footer?: ReactNode;
  children?: ReactNode;
}

// The root of every screen: the dark ground with its light fields, the centred column and an
// optional header floating over the top edge.
export function GroundScreen({
  edges = ALL_EDGES,
  header,
  plain,
  bleed,
  footer,
  children,
}: GroundScreenProps) {
  const chromeHeight = useShellChromeHeight();
  const [headerRef, headerHeight] = useMeasuredHeight(HEADER_HEIGHT_UNTIL_MEASURED);
  const windowControls = useWindowControlsClearance(chromeHeight === 0 && Boolean(header));
  // Content starts 16 below the shell chrome and the header, if any.
  const offset = chromeHeight + (header ? headerHeight : 0) + Spacing.three;

  return (
    <div className={styles.ground} style={safeAreaPadding(edges)}>
      {!plain && (
        <div className={styles.lights} aria-hidden="true">
          <span className={`${styles.light} ${styles.magenta}`} />
          <span className={`${styles.light} ${styles.ultraviolet}`} />
          <span className={`${styles.light} ${styles.pine}`} />
        </div>
      )}
      {bleed && <div className={styles.bleed}>{bleed}</div>}
      {!header && chromeHeight > 0 && (
        // Content scrolling up under the tab bar fades out as it would under a header.
        <div
          className={styles.headerLayer}
          style={{ height: chromeHeight, background: headerFade(chromeHeight) }}
          aria-hidden="true"
        />
      )}
      {header && (
        <div
          className={styles.headerLayer}
          style={{ paddingTop: chromeHeight, background: headerFade(chromeHeight + headerHeight) }}
        >
          <div
            ref={headerRef}
            className={`${styles.column} ${styles.header}`}
            style={{ paddingLeft: windowControls ? Spacing.four + windowControls : undefined }}
          >
            {header}
          </div>
        </div>
      )}
      <GroundOffsetContext.Provider value={offset}>
        <div
          className={[styles.column, styles.body, bleed && styles.overBleed]
            .filter(Boolean)
            .join(' ')}
        >
          {children}
        </div>
      </GroundOffsetContext.Provider>
      {footer && <div className={`${styles.column} ${styles.footer}`}>{footer}</div>}
    </div>
  );
}

// The ground's colour behind the header, fading out just below it so content scrolls under softly.
function headerFade(headerBottom: number): string {
  const ground = (opacity: number) => withOpacity(Colors.background, opacity);
  return `linear-gradient(to bottom, ${ground(0.97)} 0, ${ground(0.94)} ${headerBottom}px, ${ground(0)} ${headerBottom + Spacing.four}px)`;
}

function safeAreaPadding(edges: readonly Edge[]): CSSProperties {
  const inset = (edge: Edge) =>
    edges.includes(edge) ? `env(safe-area-inset-${edge}, 0px)` : undefined;
  return {
    paddingTop: inset('top'),
    paddingRight: inset('right'),
    paddingBottom: inset('bottom'),
    paddingLeft: inset('left'),
  };
}

// A callback ref, so a header that appears later is measured too.
function useMeasuredHeight(initial: number) {
  const [element, setElement] = useState<HTMLDivElement | null>(null);
  const [height, setHeight] = useState(initial);
  useLayoutEffect(() => {
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setHeight(element.getBoundingClientRect().height));
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return [setElement, height] as const;
}
