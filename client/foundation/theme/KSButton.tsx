import type { ReactNode } from 'react';
import styles from './KSButton.module.css';

export type KSButtonVariant = 'primary' | 'secondary' | 'earth' | 'ghost';

interface KSButtonProps {
  label: string;
  onPress: () => void;
  variant?: KSButtonVariant;
  disabled?: boolean;
  compact?: boolean;
  leading?: ReactNode;
  trailing?: ReactNode;
}

export function KSButton({
  label,
  onPress,
  variant = 'primary',
  disabled,
  compact,
  leading,
  trailing,
}: KSButtonProps) {
  const className = [styles.button, styles[variant], compact && styles.compact]
    .filter(Boolean)
    .join(' ');
  return (
    <button type="button" className={className} onClick={onPress} disabled={disabled}>
      {leading}
      <span>{label}</span>
      {trailing}
    </button>
  );
}
