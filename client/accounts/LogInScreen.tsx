import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { KSButton } from '../foundation/theme/KSButton';
import { KSField } from '../foundation/theme/KSField';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { isEmailAddress } from './credentials';
import { useLogInDraft } from './drafts/LogInDraftProvider';
import { useOfferedProviders } from './providers/offeredProviders';
import { ProviderButtons } from './providers/ProviderButtons';

// Log-in, step 1: the email address, or a provider.
export function LogInScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const draft = useLogInDraft();
  const [email, setEmail] = useState(draft.identifier);
  const [notEmail, setNotEmail] = useState(false);
  const providersOffered = useOfferedProviders().length > 0;

  const next = () => {
    if (!isEmailAddress(email)) return setNotEmail(true);
    draft.setIdentifier(email.trim());
    void navigate('/onboarding/log-in-password');
  };

  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('logIn.title')} fallbackHref="/onboarding/welcome" />}
      footer={
        <>
          <KSButton label={t('common.continue')} onPress={next} disabled={email.trim() === ''} />
          <KSButton
            variant="ghost"
            label={t('logIn.forgot')}
            onPress={() => void navigate('/recovery')}
          />
        </>
      }
    >
      <KSText tone="secondary">{t('logIn.subtitle')}</KSText>
      <KSField
        type="email"
        autoComplete="email"
        placeholder={t('logIn.identifierPlaceholder')}
        aria-label={t('logIn.identifierPlaceholder')}
        value={email}
        onChange={(event) => {
          setEmail(event.target.value);
          setNotEmail(false);
        }}
        onKeyDown={(event) => event.key === 'Enter' && email.trim() && next()}
        error={notEmail ? t('logIn.identifierNotEmail') : null}
      />
      {providersOffered && (
        <>
          <KSText variant="eyebrow" tone="secondary">
            {t('connect.orLogInWith')}
          </KSText>
          <ProviderButtons compact rememberedFirst />
        </>
      )}
    </KeyboardScreen>
  );
}
