import styles from './KSLink.module.css';
import { Spinner } from './Spinner';
import { Colors, type TypeVariant } from './tokens';
import { useTypeStyle } from './typeStyle';

interface KSLinkProps {
  label: string;
  onPress: () => void;
  variant?: TypeVariant;
  disabled?: boolean;
  loading?: boolean;
}

export function KSLink({ label, onPress, variant = 'caption', disabled, loading }: KSLinkProps) {
  const typeStyle = useTypeStyle(variant);
  return (
    <button
      type="button"
      className={styles.link}
      onClick={onPress}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
    >
      <span className={styles.text} style={typeStyle}>
        {label}
      </span>
      {loading && <Spinner color={Colors.link} size={14} />}
    </button>
  );
}
