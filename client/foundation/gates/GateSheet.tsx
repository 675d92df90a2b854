import { useEffect, useId, useRef, type ReactNode } from 'react';
import { KSText } from '../theme/KSText';
import { Colors } from '../theme/tokens';
import styles from './GateSheet.module.css';

// A centred sheet that nothing outside it closes: no Escape, no click on the scrim. What lies
// under it is made inert by the gates, so focus cannot wander there either.
export function GateSheet({
  title,
  inert,
  children,
}: {
  title: string;
  inert?: boolean;
  children: ReactNode;
}) {
  const titleId = useId();
  const sheet = useRef<HTMLDivElement>(null);
  useEffect(() => {
    sheet.current?.focus();
  }, []);
  return (
    <div className={styles.scrim} style={{ background: Colors.scrim }} inert={inert}>
      <div
        ref={sheet}
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        className={styles.sheet}
        style={{ background: Colors.surface, border: `1px solid ${Colors.lineStrong}` }}
      >
        <div id={titleId}>
          <KSText variant="heading" as="h2">
            {title}
          </KSText>
        </div>
        {children}
      </div>
    </div>
  );
}

export function GateActions({ children }: { children: ReactNode }) {
  return <div className={styles.actions}>{children}</div>;
}
