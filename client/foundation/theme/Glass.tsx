import { createContext, useContext, type CSSProperties, type ReactNode } from 'react';
import styles from './Glass.module.css';

const InGlassGroupContext = createContext(false);

/** True inside a GlassGroup, whose pane already lies under its controls. */
export function useInGlassGroup(): boolean {
  return useContext(InGlassGroupContext);
}

interface GlassSurfaceProps {
  children: ReactNode;
  /** A circle around a single control instead of a rounded pane. */
  round?: boolean;
  style?: CSSProperties;
}

// A translucent pane for controls floating over content.
export function GlassSurface({ children, round, style }: GlassSurfaceProps) {
  return (
    <div className={[styles.glass, round && styles.round].filter(Boolean).join(' ')} style={style}>
      {children}
    </div>
  );
}

interface GlassGroupProps {
  children: ReactNode;
  label?: string;
  className?: string;
}

// A pill row of controls sharing one pane.
export function GlassGroup({ children, label, className }: GlassGroupProps) {
  return (
    <div
      className={[styles.glass, styles.group, className].filter(Boolean).join(' ')}
      role="group"
      aria-label={label}
    >
      <InGlassGroupContext.Provider value={true}>{children}</InGlassGroupContext.Provider>
    </div>
  );
}

/** A header's action buttons, together at the end of its row. */
export function HeaderActions({ children, label }: { children: ReactNode; label?: string }) {
  return (
    <GlassGroup label={label} className={styles.headerActions}>
      {children}
    </GlassGroup>
  );
}
