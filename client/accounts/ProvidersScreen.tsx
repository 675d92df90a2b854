import { useTranslation } from '../foundation/i18n/I18nProvider';
import { ConsentLine } from '../foundation/theme/ConsentLine';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { ProviderButtons } from './providers/ProviderButtons';

// Every provider the service offers, the ones that worked on this device first.
export function ProvidersScreen() {
  const { t } = useTranslation();
  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('logIn.otherWays')} fallbackHref="/onboarding/welcome" />}
    >
      <KSText tone="secondary">{t('connect.pickSubtitle')}</KSText>
      <ProviderButtons rememberedFirst />
      <ConsentLine />
    </KeyboardScreen>
  );
}
