import { useId, type TextareaHTMLAttributes } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { counterColor } from '../../foundation/theme/counter';
import { fontStyle, useTypeStyle } from '../../foundation/theme/typeStyle';
import styles from './terms.module.css';

interface TermTextAreaProps extends TextareaHTMLAttributes<HTMLTextAreaElement> {
  /** Left out where a heading names the field (aria-labelledby). */
  label?: string;
  value: string;
  maxLength: number;
}

// A labelled text of several lines with its counter, for a description or a report's details.
export function TermTextArea({ label, value, maxLength, ...props }: TermTextAreaProps) {
  const { locale } = useTranslation();
  const id = useId();
  const eyebrow = useTypeStyle('eyebrow');
  const caption = useTypeStyle('caption');
  return (
    <div className={styles.section} style={{ gap: 8 }}>
      {label && (
        <label htmlFor={id} style={{ ...eyebrow, color: 'var(--ks-text-secondary)' }}>
          {label}
        </label>
      )}
      <textarea
        {...props}
        id={id}
        className={styles.textarea}
        style={fontStyle('medium', locale)}
        value={value}
        maxLength={maxLength}
        aria-describedby={`${id}-count`}
      />
      <span
        id={`${id}-count`}
        style={{ ...caption, alignSelf: 'flex-end', color: counterColor(value.length, maxLength) }}
      >
        {value.length}/{maxLength}
      </span>
    </div>
  );
}
