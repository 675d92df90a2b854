import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth, type LogInInput, type LogInOutcome } from '../foundation/session/AuthProvider';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { KSButton } from '../foundation/theme/KSButton';
import { KSField } from '../foundation/theme/KSField';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { storedErrorText } from '../foundation/transport';
import { useLogInDraft } from './drafts/LogInDraftProvider';
import { FailureLine } from './FailureLine';
import { PhoneChannelButtons } from './PhoneChannelButtons';
import { secondFactorFrom, type PhoneChannel, type SecondFactor } from './secondFactor';

// Log-in, step 2: the password, then the second factor when the account has one.
export function LogInPasswordScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { identifier } = useLogInDraft();
  const { logIn } = useAuth();
  const [password, setPassword] = useState('');
  const [factor, setFactor] = useState<SecondFactor | null>(null);
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  useEffect(() => {
    if (!identifier) void navigate('/onboarding/log-in', { replace: true });
  }, [identifier, navigate]);

  const attempt = async (extra: Partial<LogInInput>) => {
    setBusy(true);
    setFailure(null);
    let outcome: LogInOutcome;
    try {
      outcome = await logIn({ identifier, password, ...extra });
    } finally {
      setBusy(false);
    }
    if (outcome.requiresTwoFactor) {
      setFactor(secondFactorFrom(outcome));
      setCode('');
    } else if (!outcome.ok) {
      setFailure(outcome.error ? storedErrorText(outcome.error, t) : null);
      if (factor) setCode('');
    }
  };

  const submit = () => {
    if (busy) return;
    if (!factor) return void attempt({});
    if (!code.trim()) return;
    void attempt({
      twoFactorCode: code.trim(),
      twoFactorChannel: factor.method === 'authenticator' ? undefined : factor.method,
    });
  };

  const sendTo = (channel: PhoneChannel) => void attempt({ twoFactorChannel: channel });

  if (!identifier) return null;
  const byPhone = factor !== null && factor.method !== 'authenticator';
  const ready = factor ? code.trim() !== '' : password !== '';

  return (
    <KeyboardScreen
      header={
        <ScreenHeader
          title={t('logIn.title')}
          caption={identifier}
          fallbackHref="/onboarding/log-in"
        />
      }
      footer={
        <>
          <KSButton label={t('logIn.cta')} onPress={submit} disabled={!ready} loading={busy} />
          <KSButton
            variant="ghost"
            label={t('logIn.forgot')}
            onPress={() => void navigate('/recovery')}
          />
        </>
      }
    >
      {factor === null ? (
        <KSField
          secureTextEntry
          autoComplete="current-password"
          placeholder={t('logIn.passwordPlaceholder')}
          aria-label={t('logIn.passwordPlaceholder')}
          value={password}
          onChange={(event) => setPassword(event.target.value)}
          onKeyDown={(event) => event.key === 'Enter' && submit()}
        />
      ) : (
        <>
          <KSText tone="secondary">
            {factor.method === 'sms'
              ? t('logIn.twoFactorSentSms', { number: factor.sentTo ?? '' })
              : factor.method === 'whatsapp'
                ? t('logIn.twoFactorSentWhatsApp', { number: factor.sentTo ?? '' })
                : t('logIn.twoFactorHint')}
          </KSText>
          <KSField
            label={t(byPhone ? 'logIn.twoFactorPhoneLabel' : 'logIn.twoFactorLabel')}
            inputMode="numeric"
            autoComplete="one-time-code"
            placeholder="123 456"
            value={code}
            onChange={(event) => setCode(event.target.value)}
            onKeyDown={(event) => event.key === 'Enter' && submit()}
          />
          {factor.phoneChoices && (
            <PhoneChannelButtons
              caption={t(byPhone ? 'logIn.twoFactorSendAgain' : 'logIn.twoFactorOrPhone')}
              onSend={sendTo}
              busy={busy}
            />
          )}
        </>
      )}
      <FailureLine text={failure} />
    </KeyboardScreen>
  );
}
