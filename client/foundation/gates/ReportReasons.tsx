import { useId, type ReactNode } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import { KSText } from '../theme/KSText';
import { MODERATION_REASONS, reasonLabel, type ModerationReason } from './reasons';
import styles from './ReportReasons.module.css';

interface ReportReasonsProps {
  legend: ReactNode;
  chosen: ModerationReason | null;
  onChoose(reason: ModerationReason): void;
  disabled?: boolean;
}

// A report's reasons as one set of radio choices under its question.
export function ReportReasons({ legend, chosen, onChoose, disabled }: ReportReasonsProps) {
  const { t } = useTranslation();
  const name = useId();
  return (
    <fieldset className={styles.choices} disabled={disabled}>
      <legend>{legend}</legend>
      {MODERATION_REASONS.map((each) => (
        <label key={each} className={styles.choice}>
          <input
            type="radio"
            name={name}
            value={each}
            checked={chosen === each}
            onChange={() => onChoose(each)}
          />
          <KSText as="span">{reasonLabel(each, t)}</KSText>
        </label>
      ))}
    </fieldset>
  );
}
