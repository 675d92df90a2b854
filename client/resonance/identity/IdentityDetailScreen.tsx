import { useContext, useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { CanGoBackContext } from '../../foundation/theme/BackButton';
import { EditableAvatar } from '../../foundation/theme/EditableAvatar';
import { GroundScreen } from '../../foundation/theme/GroundScreen';
import { GroundScroll } from '../../foundation/theme/GroundScroll';
import { Icon } from '../../foundation/theme/icons';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { fetchIdentities } from './api';
import { BioCard } from './BioCard';
import { CARD_COLOURS } from './cardLook';
import { DeleteIdentity } from './DeleteIdentity';
import type { Identity } from './identityRecord';
import styles from './identityScreens.module.css';
import { useIdentity } from './IdentityProvider';
import { NameCard } from './NameCard';
import { actionErrorLine, pictureErrorLine } from './pictureError';
import { TrustedMembers } from './TrustedMembers';
import { usePictureUpload } from './usePictureUpload';

// One identity: its picture and name, and for an owned one its bio, its trusted members and its
// deletion. One action runs at a time.
export function IdentityDetailScreen({ id }: { id: string }) {
  const navigate = useNavigate();
  const canGoBack = useContext(CanGoBackContext);
  const { identities, ready } = useIdentity();
  const identity = identities.find((item) => item.id === id);
  const header = <ScreenHeader title={identity?.name ?? ''} fallbackHref="/identity" />;

  return (
    <GroundScreen header={header}>
      <GroundScroll>
        <main className={styles.screen} style={CARD_COLOURS}>
          {identity ? (
            <OwnedOrShared
              key={identity.id}
              identity={identity}
              onDeleted={() =>
                void (canGoBack() ? navigate(-1) : navigate('/identity', { replace: true }))
              }
            />
          ) : (
            !ready && <Spinner color={Colors.textSecondary} />
          )}
        </main>
      </GroundScroll>
    </GroundScreen>
  );
}

function OwnedOrShared({ identity, onDeleted }: { identity: Identity; onDeleted: () => void }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const { needsSetup, renameIdentity, removeIdentity, removeIdentityImage } = useIdentity();
  const pictures = usePictureUpload();
  const [busyAction, setBusyAction] = useState<string | null>(null);
  const [failures, setFailures] = useState<{ picture?: string; name?: string }>({});
  const [bio, setBio] = useState<string | null | undefined>(undefined);
  const owned = !identity.shared;
  const busy = busyAction !== null || pictures.busy;
  const running = useRef(false);

  useEffect(() => {
    if (!owned || !token) return;
    let live = true;
    fetchIdentities(token).then(
      (list) => live && setBio(list.find((item) => item.id === identity.id)?.bio ?? null),
      () => live && setBio(null),
    );
    return () => {
      live = false;
    };
  }, [owned, token, identity.id]);

  async function runAction(name: string, action: () => Promise<void>): Promise<boolean> {
    if (running.current) return false;
    running.current = true;
    setBusyAction(name);
    try {
      await action();
      return true;
    } finally {
      running.current = false;
      setBusyAction(null);
    }
  }

  async function attempt(name: 'picture' | 'name', action: () => Promise<void>) {
    setFailures({});
    try {
      return await runAction(name, action);
    } catch (error) {
      setFailures({ [name]: actionErrorLine(error, t) });
      return false;
    }
  }

  const pictureLine =
    failures.picture ?? (pictures.failure !== null ? pictureErrorLine(pictures.failure, t) : null);
  return (
    <>
      <section className={styles.hero}>
        <EditableAvatar
          name={identity.name}
          imageUrl={identity.imageUrl}
          seed={identity.id}
          size={88}
          busy={pictures.uploadingId === identity.id}
          disabled={!owned || needsSetup || (busy && !pictures.busy)}
          accessibilityLabel={t('app.identity.changePicture')}
          onPress={() => void pictures.changePicture(identity.id)}
        />
        <KSText variant="title" as="h1" center>
          {identity.name}
        </KSText>
        {identity.isVerified && (
          <span style={{ display: 'inline-flex', gap: 4, alignItems: 'center' }}>
            <Icon name="shield" size={16} />
            <KSText variant="caption" tone="accent">
              {t('app.identity.verified')}
            </KSText>
          </span>
        )}
        {!owned && <KSText tone="secondary">{t('app.identity.details.ownerOnly')}</KSText>}
        {owned && needsSetup && (
          <KSText tone="secondary">{t('app.identity.pictureNeedsAccount')}</KSText>
        )}
        {owned && !needsSetup && identity.imageUrl && !identity.isVerified && (
          <KSLink
            label={t('app.identity.details.removePicture')}
            disabled={busy}
            loading={busyAction === 'removePicture'}
            onPress={() => void attempt('picture', () => removeIdentityImage(identity.id))}
          />
        )}
        {pictureLine && <KSText tone="accent">{pictureLine}</KSText>}
      </section>
      {owned && (
        <>
          <NameCard
            identity={identity}
            busy={busyAction === 'name'}
            otherBusy={busy && busyAction !== 'name'}
            failure={failures.name ?? null}
            onSave={(name) => attempt('name', () => renameIdentity(identity.id, name))}
          />
          {bio !== undefined && <BioCard identityId={identity.id} initialBio={bio ?? ''} />}
          <TrustedMembers identityId={identity.id} busyAction={busyAction} runAction={runAction} />
          {!identity.isDefault && !identity.isVerified && (
            <DeleteIdentity
              identity={identity}
              disabled={busy}
              onDelete={async () => {
                if (await runAction('delete', () => removeIdentity(identity.id))) onDeleted();
              }}
            />
          )}
        </>
      )}
    </>
  );
}
