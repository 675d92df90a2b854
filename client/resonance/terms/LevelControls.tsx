import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSText } from '../../foundation/theme/KSText';
import { DIRECTIONS, MAX_WEIGHT, type Direction } from './records';
import styles from './terms.module.css';

interface DirectionProps {
  name: string;
  value: Direction;
  disabled: boolean;
  onChange: (direction: Direction) => void;
}

// Offer, Need or Both for a listed skill; the current one is pressed.
export function DirectionSegments({ name, value, disabled, onChange }: DirectionProps) {
  const { t } = useTranslation();
  return (
    <div className={styles.segments} role="group" aria-label={name}>
      {DIRECTIONS.map((direction) => (
        <button
          key={direction}
          type="button"
          className={styles.segment}
          aria-pressed={direction === value}
          disabled={disabled}
          onClick={() => direction !== value && onChange(direction)}
        >
          {t(`app.resonance.terms.directions.${direction.toLowerCase()}`)}
        </button>
      ))}
    </div>
  );
}

interface WeightProps {
  value: number;
  disabled: boolean;
  onChange: (weight: number) => void;
}

// "How much it matters" for a listed interest: five dots, lit up to the current weight.
export function WeightDots({ value, disabled, onChange }: WeightProps) {
  const { t } = useTranslation();
  const label = t('app.resonance.terms.howMuch');
  const weights = Array.from({ length: MAX_WEIGHT }, (_, index) => index + 1);
  return (
    <div className={styles.weight} role="group" aria-label={label}>
      <KSText variant="caption" tone="secondary" style={{ display: 'inline' }}>
        <span aria-hidden="true">{label}</span>
      </KSText>
      <div className={styles.dots}>
        {weights.map((weight) => (
          <button
            key={weight}
            type="button"
            className={[styles.dot, weight <= value && styles.lit].filter(Boolean).join(' ')}
            aria-label={t('app.resonance.terms.weightDot', { weight, max: MAX_WEIGHT })}
            aria-pressed={weight === value}
            title={t('app.resonance.terms.weightDot', { weight, max: MAX_WEIGHT })}
            disabled={disabled}
            onClick={() => weight !== value && onChange(weight)}
          />
        ))}
      </div>
    </div>
  );
}
