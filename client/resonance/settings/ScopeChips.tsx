import type { ReactNode } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { Icon, type IconName } from '../../foundation/theme/icons';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import { useIdentity } from '../identity/IdentityProvider';
import { isLocalIdentity } from '../identity/identityRecord';
import type { Scope } from '../terms/scope';
import type { AccountLevel, CircleLevel } from './scopeChoice';
import styles from './settings.module.css';

interface ChipProps {
  selected: boolean;
  onPress(): void;
  disabled?: boolean;
  label?: string; // the accessible name of a chip that shows no text
  look?: 'text' | 'avatar' | 'avatarOnly';
  children: ReactNode;
}

function Chip({ selected, onPress, disabled, label, look = 'text', children }: ChipProps) {
  const caption = useTypeStyle('caption');
  const lookClass =
    look === 'avatar' ? styles.chipWithAvatar : look === 'avatarOnly' ? styles.avatarOnly : '';
  return (
    <button
      type="button"
      className={`${styles.chip} ${lookClass}`}
      aria-pressed={selected}
      aria-label={label}
      disabled={disabled}
      onClick={onPress}
      style={caption}
    >
      {children}
    </button>
  );
}

function ChipRow({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  return (
    <div className={styles.chipRow} role="group" aria-label={t('app.resonance.scope.label')}>
      <KSText variant="caption" tone="secondary">
        {t('app.resonance.scope.for')}
      </KSText>
      {children}
    </div>
  );
}

interface ScopeChipsProps {
  scope: Scope | null;
  onLevel(level: AccountLevel): void;
  short?: boolean;
  trailing?: ReactNode;
  browsing?: boolean;
}

// The selected identity or the account's defaults. A local identity is not known to the service
// yet, so its chip cannot be chosen.
export function ScopeChips({ scope, onLevel, short, trailing, browsing }: ScopeChipsProps) {
  const { t } = useTranslation();
  const { selected } = useIdentity();
  const onIdentity = !browsing && scope?.scopeKind === 'Identity';
  return (
    <ChipRow>
      {selected && (
        <Chip
          look="avatar"
          selected={onIdentity}
          disabled={isLocalIdentity(selected)}
          onPress={() => onLevel('identity')}
        >
          <IdentityAvatar
            name={selected.name}
            imageUrl={selected.imageUrl}
            seed={selected.id}
            size={22}
          />
          {selected.name}
        </Chip>
      )}
      <Chip selected={!browsing && !onIdentity} onPress={() => onLevel('member')}>
        {t(short ? 'app.resonance.scope.defaults' : 'app.resonance.scope.accountDefaults')}
      </Chip>
      {trailing}
    </ChipRow>
  );
}

interface CircleScopeChipsProps {
  scope: Scope | null;
  identityId: string | null | undefined; // the identity the member is in the circle as
  onLevel(level: CircleLevel): void;
  trailing?: ReactNode;
  browsing?: boolean;
}

export function CircleScopeChips({
  scope,
  identityId,
  onLevel,
  trailing,
  browsing,
}: CircleScopeChipsProps) {
  const { t } = useTranslation();
  const { identities } = useIdentity();
  const identity = identities.find((item) => item.id === identityId);
  const is = (kind: Scope['scopeKind']) => !browsing && scope?.scopeKind === kind;
  return (
    <ChipRow>
      <Chip selected={is('CircleMembership')} onPress={() => onLevel('circle')}>
        {t('app.resonance.scope.circle')}
      </Chip>
      {identity && (
        <Chip
          look="avatarOnly"
          label={identity.name}
          selected={is('Identity')}
          onPress={() => onLevel('identity')}
        >
          <IdentityAvatar
            name={identity.name}
            imageUrl={identity.imageUrl}
            seed={identity.id}
            size={22}
          />
        </Chip>
      )}
      <Chip selected={is('Member')} onPress={() => onLevel('member')}>
        {t('app.resonance.scope.defaults')}
      </Chip>
      {trailing}
    </ChipRow>
  );
}

interface ExtraChipProps {
  icon: IconName;
  label: string;
  active: boolean;
  onPress(): void;
}

// A further chip after the scopes, such as "everything" for the whole taxonomy.
export function ExtraChip({ icon, label, active, onPress }: ExtraChipProps) {
  return (
    <Chip selected={active} onPress={onPress}>
      <Icon name={icon} size={16} />
      {label}
    </Chip>
  );
}
