import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { EditableAvatar } from '../../foundation/theme/EditableAvatar';
import { IconButton } from '../../foundation/theme/IconButton';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import { isLocalIdentity, type Identity } from './identityRecord';
import styles from './identityScreens.module.css';

export function IdentityRow({
  identity,
  selected,
  uploading,
  uploadBusy,
  onChangePicture,
  onSelect,
}: {
  identity: Identity;
  selected: boolean;
  uploading: boolean;
  uploadBusy: boolean;
  onChangePicture: () => void;
  onSelect: () => void;
}) {
  const { t } = useTranslation();
  const local = isLocalIdentity(identity);
  const name = identity.name;
  return (
    <li className={[styles.row, selected && styles.selected].filter(Boolean).join(' ')}>
      {identity.shared ? (
        <IdentityAvatar name={name} imageUrl={identity.imageUrl} seed={identity.id} size={44} />
      ) : (
        <EditableAvatar
          name={name}
          imageUrl={identity.imageUrl}
          seed={identity.id}
          size={44}
          busy={uploading}
          disabled={uploadBusy && !uploading}
          accessibilityLabel={t('app.identity.changePicture')}
          onPress={onChangePicture}
        />
      )}
      <div className={styles.rowText}>
        <KSText variant="bodyStrong" style={{ overflow: 'hidden' }}>
          <span className={styles.twoLines}>{name}</span>
        </KSText>
        {identity.shared ? (
          <KSText variant="caption" tone="secondary">
            {t('app.identity.sharedWithYou')}
          </KSText>
        ) : (
          identity.isVerified && (
            <KSText variant="caption" tone="accent">
              {t('app.identity.verified')}
            </KSText>
          )
        )}
      </div>
      <IdentityActions identity={identity} disabled={local} />
      <IconButton
        icon="checkCircle"
        label={t(selected ? 'app.identity.inUse' : 'app.identity.use', { name })}
        active={selected}
        disabled={selected}
        onPress={onSelect}
      />
    </li>
  );
}

// The code and settings buttons of an identity; a local identity has neither yet.
export function IdentityActions({ identity, disabled }: { identity: Identity; disabled: boolean }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const name = identity.name;
  return (
    <>
      <IconButton
        icon="qrCode"
        label={t('app.identity.showCode', { name })}
        disabled={disabled}
        onPress={() => void navigate(`/barcode/show?identity=${encodeURIComponent(identity.id)}`)}
      />
      <IconButton
        icon="gear"
        label={t('app.identity.settingsFor', { name })}
        disabled={disabled}
        onPress={() => void navigate(`/identity/${encodeURIComponent(identity.id)}`)}
      />
    </>
  );
}
