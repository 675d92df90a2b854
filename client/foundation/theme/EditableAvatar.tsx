import { useTranslation } from '../i18n/I18nProvider';
import styles from './EditableAvatar.module.css';
import { IdentityAvatar, type IdentityAvatarProps } from './IdentityAvatar';
import { Spinner } from './Spinner';
import { Colors } from './tokens';
import { fontStyle } from './typeStyle';

interface EditableAvatarProps extends IdentityAvatarProps {
  busy?: boolean;
  disabled?: boolean;
  /** The picture may not be changed now: no "Edit" strip, but a press still reaches the screen,
   *  which says why. */
  blocked?: boolean;
  onPress: () => void;
  accessibilityLabel: string;
}

export function EditableAvatar({
  size = 88,
  busy,
  disabled,
  blocked,
  onPress,
  accessibilityLabel,
  ...avatar
}: EditableAvatarProps) {
  const { t, locale } = useTranslation();
  return (
    <button
      type="button"
      className={styles.button}
      data-editable-avatar
      onClick={onPress}
      disabled={disabled || busy}
      aria-label={accessibilityLabel}
      aria-busy={busy || undefined}
    >
      <IdentityAvatar {...avatar} size={size} />
      {!disabled && !blocked && (
        <span
          className={styles.strip}
          aria-hidden="true"
          style={{
            height: Math.max(13, size * 0.26),
            ...fontStyle('semibold', locale),
            fontSize: Math.max(8, size * 0.14),
          }}
        >
          {t('common.edit')}
        </span>
      )}
      {busy && (
        <span className={styles.busy}>
          <Spinner color={Colors.onPrimary} size={Math.max(16, size * 0.3)} />
        </span>
      )}
    </button>
  );
}
