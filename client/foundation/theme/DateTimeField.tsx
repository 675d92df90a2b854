import { useId } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import {
  INPUT_TYPES,
  boundValue,
  fromInputValue,
  toInputValue,
  type DateTimeMode,
} from './dateTimeValue';
import styles from './field.module.css';
import { KSLink } from './KSLink';
import { Colors } from './tokens';
import { fontStyle, useTypeStyle } from './typeStyle';

interface DateTimeFieldProps {
  label?: string;
  mode: DateTimeMode;
  /** "YYYY-MM-DD", "HH:MM" or "YYYY-MM-DD HH:MM" by mode; the empty text when unset. */
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  disabled?: boolean;
  minimumDate?: Date;
  maximumDate?: Date;
  clearLabel?: string;
  error?: string | null;
}

// The web view's own date and time pickers in the look of KSField.
export function DateTimeField({
  label,
  mode,
  value,
  onChange,
  placeholder,
  disabled,
  minimumDate,
  maximumDate,
  clearLabel,
  error,
}: DateTimeFieldProps) {
  const { t, locale } = useTranslation();
  const inputId = useId();
  const errorId = `${inputId}-error`;
  const inputValue = toInputValue(mode, value);
  const eyebrow = useTypeStyle('eyebrow');
  const caption = useTypeStyle('caption');
  const empty = inputValue === '';

  return (
    <div className={[styles.field, disabled && styles.disabled].filter(Boolean).join(' ')}>
      {label && (
        <label htmlFor={inputId} className={styles.label} style={eyebrow}>
          {label}
        </label>
      )}
      <div className={[styles.box, error && styles.invalid].filter(Boolean).join(' ')}>
        <input
          id={inputId}
          className={[styles.input, empty && placeholder && styles.empty].filter(Boolean).join(' ')}
          style={fontStyle('medium', locale)}
          type={INPUT_TYPES[mode]}
          value={inputValue}
          min={boundValue(mode, minimumDate)}
          max={boundValue(mode, maximumDate)}
          disabled={disabled}
          onChange={(event) => onChange(fromInputValue(mode, event.target.value))}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? errorId : undefined}
          aria-placeholder={placeholder}
        />
        {empty && placeholder && (
          <span className={styles.placeholder} style={fontStyle('medium', locale)} aria-hidden>
            {placeholder}
          </span>
        )}
      </div>
      {error && (
        <span id={errorId} style={{ ...caption, color: Colors.accent }}>
          {error}
        </span>
      )}
      {!empty && (
        <KSLink
          label={clearLabel ?? t('common.clear')}
          onPress={() => onChange('')}
          disabled={disabled}
        />
      )}
    </div>
  );
}
