import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../../foundation/theme/KeyboardSheet';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { useIdentity } from './IdentityProvider';

// Asks before logging this device out; the unclaimed form warns that there is no way back.
export function LogOutDialog({ unclaimed, onClose }: { unclaimed: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  const { logOut } = useIdentity();
  const [busy, setBusy] = useState(false);

  async function confirm() {
    setBusy(true);
    try {
      await logOut();
    } catch {
      setBusy(false);
    }
  }

  const title = t(unclaimed ? 'app.identity.logOutUnclaimedTitle' : 'app.identity.logOutTitle');
  const confirmButton = (
    <KSButton
      label={t(unclaimed ? 'app.identity.logOutUnclaimedConfirm' : 'app.identity.logOutConfirm')}
      loading={busy}
      disabled={busy}
      labelLines={2}
      onPress={() => void confirm()}
    />
  );
  const cancelButton = (
    <KSButton variant="ghost" label={t('app.identity.cancel')} disabled={busy} onPress={onClose} />
  );
  return (
    <KeyboardSheet visible onRequestClose={() => !busy && onClose()} label={title}>
      <KSText variant="heading">{title}</KSText>
      <KSText tone="secondary">
        {t(unclaimed ? 'app.identity.logOutUnclaimedBody' : 'app.identity.logOutBody')}
      </KSText>
      {unclaimed ? cancelButton : confirmButton}
      {unclaimed ? confirmButton : cancelButton}
    </KeyboardSheet>
  );
}
