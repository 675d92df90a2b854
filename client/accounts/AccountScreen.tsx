import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { OfflineBanner } from '../foundation/theme/OfflineBanner';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import { BirthSection } from './birth/BirthSection';

// The account page; for now it holds the birth data.
export function AccountScreen() {
  const { t } = useTranslation();
  const { accountStatus, refreshStatus, offline } = useIdentity();
  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('app.account.title')} fallbackHref="/identity" />}
    >
      <OfflineBanner visible={offline} editingDisabled />
      {accountStatus ? (
        <BirthSection status={accountStatus} refreshStatus={refreshStatus} offline={offline} />
      ) : (
        <Spinner color={Colors.primary} />
      )}
    </KeyboardScreen>
  );
}
