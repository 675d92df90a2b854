import { useTranslation } from '../foundation/i18n/I18nProvider';
import { GroundScreen } from '../foundation/theme/GroundScreen';
import { HeaderSpacer } from '../foundation/theme/GroundScroll';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';

// Test sign-in exists only in test builds of the service's own apps; this build says so.
export function DevSignInScreen() {
  const { t } = useTranslation();
  return (
    <GroundScreen header={<ScreenHeader title={t('app.devSignIn.title')} fallbackHref="/" />}>
      <main>
        <HeaderSpacer />
        <KSText tone="secondary">{t('app.devSignIn.off')}</KSText>
      </main>
    </GroundScreen>
  );
}
