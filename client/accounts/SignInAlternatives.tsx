import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { otherProviders, platformDefaultProvider } from './providers/authProviders';
import { useOfferedProviders } from './providers/offeredProviders';
import { ProviderButtons } from './providers/ProviderButtons';

// Under the sign-up and profile forms: the way to log in instead, the platform's own provider and
// the way to the others.
export function SignInAlternatives() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offered = useOfferedProviders();
  const preferred = platformDefaultProvider();
  const defaultOffered = preferred !== null && offered.includes(preferred);
  return (
    <>
      <KSButton
        variant="ghost"
        label={t('logIn.haveAccount')}
        onPress={() => void navigate('/onboarding/log-in')}
      />
      {defaultOffered && <ProviderButtons only={preferred} />}
      {otherProviders(offered, preferred).length > 0 && (
        <KSButton
          variant="ghost"
          label={t('logIn.otherWays')}
          onPress={() => void navigate('/onboarding/providers')}
        />
      )}
    </>
  );
}
