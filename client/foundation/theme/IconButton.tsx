import styles from './IconButton.module.css';
import { GlassSurface, useInGlassGroup } from './Glass';
import { Icon, type IconName } from './icons';

export interface IconButtonProps {
  icon: IconName;
  /** The accessible name; an icon alone says nothing to a screen reader. */
  label: string;
  onPress: () => void;
  disabled?: boolean;
  /** A toggle that is on, such as bold in an editor's toolbar. */
  active?: boolean;
  onGlass?: boolean;
  iconSize?: number;
}

export function IconButton({
  icon,
  label,
  onPress,
  disabled,
  active,
  onGlass,
  iconSize = 22,
}: IconButtonProps) {
  const inGroup = useInGlassGroup();
  const button = (
    <button
      type="button"
      className={[styles.button, active && styles.active].filter(Boolean).join(' ')}
      onClick={onPress}
      disabled={disabled}
      aria-label={label}
      title={label}
      aria-pressed={active}
    >
      <Icon name={icon} size={iconSize} />
    </button>
  );
  return onGlass && !inGroup ? <GlassSurface round>{button}</GlassSurface> : button;
}
