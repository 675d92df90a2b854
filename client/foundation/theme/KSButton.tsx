import type { CSSProperties, ReactNode } from 'react';
import { deepenUnder } from './contrast';
import styles from './KSButton.module.css';
import { Spinner } from './Spinner';
import { Colors, Glow, glowShadow } from './tokens';
import { useTypeStyle } from './typeStyle';

export type KSButtonVariant = 'primary' | 'secondary' | 'earth' | 'ghost';

interface KSButtonProps {
  label: string;
  onPress: () => void;
  variant?: KSButtonVariant;
  disabled?: boolean;
  loading?: boolean;
  compact?: boolean;
  leading?: ReactNode;
  trailing?: ReactNode;
  /** Replaces the fill and glow colour of a primary button. */
  color?: string;
  labelLines?: number;
}

interface VariantLook {
  fill: string;
  border: string;
  text: string;
  pressedFill?: string;
  pressedOpacity?: number;
  glow?: string;
}

function variantLook(variant: KSButtonVariant, color: string | undefined): VariantLook {
  switch (variant) {
    case 'primary':
      return {
        // Starlight on magenta reads at only 3.4:1, so the fill is deepened under the label.
        fill: deepenUnder(Colors.onPrimary, color ?? Colors.primary),
        border: 'transparent',
        text: Colors.onPrimary,
        pressedFill: color ? undefined : Colors.primaryPressed,
        glow: glowShadow(Glow.hero, color),
      };
    case 'secondary':
      return { fill: Colors.fillSubtle, border: Colors.lineStrong, text: Colors.text };
    case 'earth':
      return {
        fill: Colors.successGround,
        border: Colors.successGround,
        text: Colors.text,
        pressedOpacity: 0.86,
      };
    case 'ghost':
      return { fill: 'transparent', border: 'transparent', text: Colors.link };
  }
}

export function KSButton({
  label,
  onPress,
  variant = 'primary',
  disabled,
  loading,
  compact,
  leading,
  trailing,
  color,
  labelLines = 1,
}: KSButtonProps) {
  const look = variantLook(variant, color);
  const style = {
    '--ks-button-fill': look.fill,
    '--ks-button-border': look.border,
    '--ks-button-text': look.text,
    '--ks-button-pressed-fill': look.pressedFill,
    '--ks-button-pressed-opacity': look.pressedOpacity,
    '--ks-button-glow': look.glow,
  } as CSSProperties;
  const typeStyle = useTypeStyle('button');
  return (
    <button
      type="button"
      className={[styles.button, compact && styles.compact].filter(Boolean).join(' ')}
      style={style}
      onClick={onPress}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
      aria-label={loading ? label : undefined}
    >
      {loading ? (
        <Spinner color={Colors.onPrimary} />
      ) : (
        <>
          {leading}
          <span className={styles.label} style={{ ...typeStyle, WebkitLineClamp: labelLines }}>
            {label}
          </span>
          {trailing}
        </>
      )}
    </button>
  );
}
