import { useId, useState, type ChangeEvent, type InputHTMLAttributes } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import { counterColor } from './counter';
import styles from './field.module.css';
import { Icon } from './icons';
import { Colors } from './tokens';
import { fontStyle, useTypeStyle } from './typeStyle';

export interface KSFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'type'> {
  label?: string;
  error?: string | null;
  showCount?: boolean;
  secureTextEntry?: boolean;
  /** No footer under the input: for fields inside a row. */
  inline?: boolean;
  minHeight?: number;
  type?: InputHTMLAttributes<HTMLInputElement>['type'];
}

export function KSField({
  label,
  error,
  showCount,
  maxLength,
  secureTextEntry,
  inline,
  minHeight,
  id,
  type = 'text',
  value,
  defaultValue,
  onChange,
  ...inputProps
}: KSFieldProps) {
  const { t, locale } = useTranslation();
  const generatedId = useId();
  const inputId = id ?? generatedId;
  const footerId = `${inputId}-footer`;
  const [revealed, setRevealed] = useState(false);
  const [typedLength, setTypedLength] = useState(String(defaultValue ?? '').length);
  const length = value === undefined ? typedLength : String(value).length;
  const counted = showCount && maxLength !== undefined;
  const eyebrow = useTypeStyle('eyebrow');
  const caption = useTypeStyle('caption');

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    setTypedLength(event.target.value.length);
    onChange?.(event);
  };

  return (
    <div className={styles.field}>
      {label && (
        <label htmlFor={inputId} className={styles.label} style={eyebrow}>
          {label}
        </label>
      )}
      <div className={[styles.box, error && styles.invalid].filter(Boolean).join(' ')}>
        <input
          {...inputProps}
          id={inputId}
          className={styles.input}
          style={{ ...fontStyle('medium', locale), minHeight }}
          type={secureTextEntry && !revealed ? 'password' : secureTextEntry ? 'text' : type}
          value={value}
          defaultValue={defaultValue}
          maxLength={maxLength}
          onChange={handleChange}
          aria-invalid={error ? true : undefined}
          aria-describedby={!inline && (error || counted) ? footerId : undefined}
        />
        {secureTextEntry && (
          <button
            type="button"
            className={styles.eye}
            onClick={() => setRevealed((shown) => !shown)}
            aria-label={t(revealed ? 'common.hidePassword' : 'common.showPassword')}
          >
            <Icon name={revealed ? 'eyeOff' : 'eye'} size={20} />
          </button>
        )}
      </div>
      {!inline && (
        <div id={footerId} className={styles.footer} style={caption}>
          <span className={styles.error} style={{ color: Colors.danger }}>
            {error}
          </span>
          {counted && (
            <span className={styles.counter} style={{ color: counterColor(length, maxLength) }}>
              {length}/{maxLength}
            </span>
          )}
        </div>
      )}
    </div>
  );
}
