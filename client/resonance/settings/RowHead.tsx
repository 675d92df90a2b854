import type { ReactNode } from 'react';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors, type TextTone } from '../../foundation/theme/tokens';
import styles from './settings.module.css';

interface RowHeadProps {
  title: string;
  note?: string; // a line under the title
  value: string;
  valueTone?: TextTone;
  busy?: boolean;
  open: boolean;
  onToggle(): void;
  children?: ReactNode; // the options while open
}

// A bordered settings row: the title and what is chosen, opening its options when pressed.
export function RowHead({
  title,
  note,
  value,
  valueTone = 'secondary',
  busy,
  open,
  onToggle,
  children,
}: RowHeadProps) {
  return (
    <div className={styles.row}>
      <button type="button" className={styles.head} aria-expanded={open} onClick={onToggle}>
        <span className={styles.headText}>
          <KSText variant="bodyStrong">{title}</KSText>
          {note && (
            <KSText variant="caption" tone="secondary">
              {note}
            </KSText>
          )}
        </span>
        <span className={styles.headValue}>
          {busy ? (
            <Spinner color={Colors.textSecondary} />
          ) : (
            <KSText tone={valueTone}>{value}</KSText>
          )}
        </span>
      </button>
      {open && children}
    </div>
  );
}
