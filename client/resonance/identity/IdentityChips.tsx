import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { Colors } from '../../foundation/theme/tokens';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import styles from './IdentityChips.module.css';
import { isLocalIdentity, type Identity } from './identityRecord';

// Picks the identity an action is done as. A local identity cannot be picked until it synced.
export function IdentityChips({
  identities,
  selectedId,
  onSelect,
  disabled,
  label,
}: {
  identities: readonly Identity[];
  selectedId: string | null;
  onSelect: (id: string) => void;
  disabled?: boolean;
  /** The group's name where the chips answer a question, such as "Join as". */
  label?: string;
}) {
  const { t } = useTranslation();
  const caption = useTypeStyle('caption');
  return (
    <div
      className={styles.chips}
      role="group"
      aria-label={label ?? t('app.identity.yourIdentities')}
    >
      {identities.map((identity) => {
        const selected = identity.id === selectedId;
        return (
          <button
            key={identity.id}
            type="button"
            className={styles.chip}
            aria-pressed={selected}
            disabled={disabled || isLocalIdentity(identity)}
            onClick={() => onSelect(identity.id)}
            style={{
              borderColor: selected ? Colors.primary : Colors.line,
              color: selected ? Colors.text : Colors.textSecondary,
            }}
          >
            <IdentityAvatar
              name={identity.name}
              imageUrl={identity.imageUrl}
              seed={identity.id}
              size={24}
            />
            <span style={caption}>{identity.name}</span>
          </button>
        );
      })}
    </div>
  );
}
