import { KSText } from '../../foundation/theme/KSText';
import styles from './settings.module.css';

export interface Option<T> {
  value: T;
  label: string;
}

interface OptionListProps<T> {
  label: string;
  options: readonly Option<T>[];
  isChosen(value: T): boolean;
  onPress(value: T): void;
  disabled?: boolean;
  multiple?: boolean; // square ticks that each toggle, instead of round ones choosing one
}

// The choices under an opened settings row.
export function OptionList<T extends string>({
  label,
  options,
  isChosen,
  onPress,
  disabled,
  multiple,
}: OptionListProps<T>) {
  return (
    <div className={styles.options} role={multiple ? 'group' : 'radiogroup'} aria-label={label}>
      {options.map((option) => {
        const chosen = isChosen(option.value);
        return (
          <button
            key={option.value}
            type="button"
            role={multiple ? 'checkbox' : 'radio'}
            aria-checked={chosen}
            className={styles.option}
            disabled={disabled}
            onClick={() => onPress(option.value)}
          >
            <span
              aria-hidden="true"
              className={[
                styles.tick,
                multiple ? styles.square : styles.round,
                chosen && styles.ticked,
              ]
                .filter(Boolean)
                .join(' ')}
            />
            <KSText>{option.label}</KSText>
          </button>
        );
      })}
    </div>
  );
}
