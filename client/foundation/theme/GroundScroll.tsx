import type { ReactNode } from 'react';
import styles from './GroundScreen.module.css';
import { useGroundOffset } from './groundLayout';

// The vertically scrolling content of a GroundScreen, starting below its header.
export function GroundScroll({ children }: { children: ReactNode }) {
  const offset = useGroundOffset();
  return (
    <div className={styles.scroll}>
      <div className={styles.column} style={{ paddingTop: offset }}>
        {children}
      </div>
    </div>
  );
}

/** A blank as high as what lies over the content, for screens that do not scroll. */
export function HeaderSpacer() {
  return <div aria-hidden="true" style={{ height: useGroundOffset(), flex: 'none' }} />;
}
