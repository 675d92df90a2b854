import type { ReactNode } from 'react';
import { KSText } from '../../foundation/theme/KSText';
import type { TextTone } from '../../foundation/theme/tokens';
import styles from './settings.module.css';
import type { StatusTone } from './summary';

const TONES: Record<StatusTone, TextTone> = {
  plain: 'primary',
  secondary: 'secondary',
  highlighted: 'hero',
};

interface SummaryRowProps {
  title: string;
  status?: string;
  tone?: StatusTone;
  lead?: ReactNode; // before the title
  trail?: ReactNode; // in place of the status
  onPress(): void;
}

// A row of the "main" view opening the screen behind it.
export function SummaryRow({
  title,
  status,
  tone = 'plain',
  lead,
  trail,
  onPress,
}: SummaryRowProps) {
  return (
    <button type="button" className={styles.linkRow} onClick={onPress}>
      {lead}
      <span className={styles.headText}>
        <KSText variant="bodyStrong">{title}</KSText>
      </span>
      {trail ??
        (status ? (
          <span className={styles.headValue}>
            <KSText tone={TONES[tone]}>{status}</KSText>
          </span>
        ) : null)}
    </button>
  );
}
