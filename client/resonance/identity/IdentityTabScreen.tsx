import { useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useBondLow } from '../../foundation/shell/feeds';
import { HeaderActions } from '../../foundation/theme/Glass';
import { GroundScreen } from '../../foundation/theme/GroundScreen';
import { GroundScroll } from '../../foundation/theme/GroundScroll';
import { IconButton } from '../../foundation/theme/IconButton';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import { Colors } from '../../foundation/theme/tokens';
import { AddIdentityForm } from './AddIdentityForm';
import { CARD_COLOURS } from './cardLook';
import { isLocalIdentity } from './identityRecord';
import { IdentityActions, IdentityRow } from './IdentityRow';
import styles from './identityScreens.module.css';
import { useIdentity } from './IdentityProvider';
import { LogOutDialog } from './LogOutDialog';
import { pictureErrorLine } from './pictureError';
import { SecureAccountCard } from './SecureAccountCard';
import { usePictureUpload } from './usePictureUpload';

// The identity tab: securing the account while it is unclaimed, then every identity of the
// member with its picture, the one in use, and adding more.
export function IdentityTabScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const identity = useIdentity();
  const bondLow = useBondLow();
  const { needsSetup, selected, offline } = identity;
  const pictures = usePictureUpload();
  const [logOutBlocked, setLogOutBlocked] = useState(false);
  const [dialog, setDialog] = useState<'normal' | 'unclaimed' | null>(null);
  const top = useRef<HTMLDivElement>(null);

  function logOut() {
    if (!needsSetup) return setDialog('normal');
    setLogOutBlocked(true);
    top.current?.scrollIntoView({ block: 'start' });
  }

  const header = (
    <ScreenHeader
      back={false}
      title={t('app.identity.title')}
      action={
        <HeaderActions>
          <IconButton
            icon="help"
            label={t('app.identity.help')}
            onPress={() => void navigate('/help/identity')}
          />
          {!needsSetup && (
            <span className={styles.badgeHost}>
              <IconButton
                icon="gear"
                label={t('app.identity.accountSettings')}
                onPress={() => void navigate('/account')}
              />
              {(identity.needsFinishSetup || bondLow) && (
                <span
                  className={styles.badge}
                  style={{ background: Colors.primaryFill, color: Colors.onPrimary }}
                >
                  1
                </span>
              )}
            </span>
          )}
        </HeaderActions>
      }
    />
  );

  return (
    <GroundScreen header={header}>
      <GroundScroll>
        <main className={styles.screen} style={CARD_COLOURS} ref={top}>
          {needsSetup && (
            <SecureAccountCard
              logOutBlocked={logOutBlocked}
              onLogOutAnyway={() => setDialog('unclaimed')}
            />
          )}
          {needsSetup && selected && (
            <section className={styles.row}>
              <IdentityAvatar
                name={selected.name}
                imageUrl={selected.imageUrl}
                seed={selected.id}
                size={44}
              />
              <div className={styles.rowText}>
                <KSText variant="caption" tone="secondary">
                  {t('app.identity.currentIdentity')}
                </KSText>
                <KSText variant="bodyStrong">
                  <span className={styles.twoLines}>{selected.name}</span>
                </KSText>
              </div>
              <IdentityActions identity={selected} disabled={isLocalIdentity(selected)} />
            </section>
          )}
          {!needsSetup && (
            <section className={styles.screen}>
              <KSText variant="heading" as="h2">
                {t('app.identity.yourIdentities')}
              </KSText>
              <ul className={styles.list}>
                {identity.identities.map((item) => (
                  <IdentityRow
                    key={item.id}
                    identity={item}
                    selected={selected?.id === item.id}
                    uploading={pictures.uploadingId === item.id}
                    uploadBusy={pictures.busy}
                    onChangePicture={() => void pictures.changePicture(item.id)}
                    onSelect={() => identity.selectIdentity(item.id)}
                  />
                ))}
              </ul>
              {pictures.failure !== null && (
                <KSText tone="accent">{pictureErrorLine(pictures.failure, t)}</KSText>
              )}
              <AddIdentityForm />
            </section>
          )}
          {needsSetup && (
            <KSLink
              label={t('app.account.deleteAccount.link')}
              disabled={offline}
              onPress={() => void navigate('/account/delete')}
            />
          )}
          <KSButton variant="ghost" label={t('app.identity.logOut')} onPress={logOut} />
        </main>
      </GroundScroll>
      {dialog && (
        <LogOutDialog unclaimed={dialog === 'unclaimed'} onClose={() => setDialog(null)} />
      )}
    </GroundScreen>
  );
}
