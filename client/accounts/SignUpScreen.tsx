import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { ConsentLine } from '../foundation/theme/ConsentLine';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { KSButton } from '../foundation/theme/KSButton';
import { KSField } from '../foundation/theme/KSField';
import { KSLink } from '../foundation/theme/KSLink';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { Spacing } from '../foundation/theme/tokens';
import { checkEmailSignup, startEmailSignup } from './api';
import { isEmailAddress, passwordAcceptable, passwordsMatch } from './credentials';
import { useSignupDraft } from './drafts/SignupDraftProvider';
import { FailureLine } from './FailureLine';
import { useScreenCall } from './useScreenCall';
import { NewPasswordFields } from './NewPasswordFields';
import { SignInAlternatives } from './SignInAlternatives';

type Step = 'email' | 'code' | 'password';

const CODE_LENGTH = 6;
const MINUTES_UNTIL_KNOWN = 15;

const TITLES: Record<Step, string> = {
  email: 'signUp.title',
  code: 'signUp.codeTitle',
  password: 'signUp.passwordTitle',
};

// Email sign-up in three steps on one screen: the address, the code sent to it, the password.
export function SignUpScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { setProof } = useSignupDraft();
  const [step, setStep] = useState<Step>('email');
  const [email, setEmail] = useState('');
  const [notEmail, setNotEmail] = useState(false);
  const [verification, setVerification] = useState({ id: '', minutes: MINUTES_UNTIL_KNOWN });
  const [code, setCode] = useState('');
  const [ticket, setTicket] = useState('');
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const { busy, failure, run, clearFailure } = useScreenCall();

  const sendCode = () => {
    if (!isEmailAddress(email)) return setNotEmail(true);
    run(async () => {
      const started = await startEmailSignup(email);
      setVerification({
        id: started.verificationId,
        minutes: started.expiresInMinutes ?? MINUTES_UNTIL_KNOWN,
      });
      setCode('');
      setStep('code');
    });
  };

  const checkCode = () =>
    run(async () => {
      setTicket(await checkEmailSignup(verification.id, code));
      setStep('password');
    });

  const keepProof = () => {
    setProof({ email: email.trim(), ticket, password });
    void navigate('/onboarding/profile');
  };

  const back = (to: Step) => {
    clearFailure();
    setStep(to);
  };

  const footer = {
    email: (
      <>
        <KSButton
          label={t('signUp.sendCode')}
          onPress={sendCode}
          disabled={email.trim() === ''}
          loading={busy}
        />
        <SignInAlternatives />
        <ConsentLine />
      </>
    ),
    code: (
      <KSButton
        label={t('common.continue')}
        onPress={checkCode}
        disabled={code.length !== CODE_LENGTH}
        loading={busy}
      />
    ),
    password: (
      <KSButton
        label={t('common.continue')}
        onPress={keepProof}
        disabled={!passwordAcceptable(password) || !passwordsMatch(password, repeat)}
      />
    ),
  }[step];

  return (
    <KeyboardScreen
      header={<ScreenHeader title={t(TITLES[step])} fallbackHref="/onboarding/welcome" />}
      footer={footer}
    >
      {step === 'email' && (
        <>
          <KSText tone="secondary">{t('signUp.subtitle')}</KSText>
          <KSField
            type="email"
            autoComplete="email"
            placeholder={t('logIn.identifierPlaceholder')}
            value={email}
            onChange={(event) => {
              setEmail(event.target.value);
              setNotEmail(false);
            }}
            onKeyDown={(event) => event.key === 'Enter' && email.trim() && sendCode()}
            error={notEmail ? t('logIn.identifierNotEmail') : null}
          />
        </>
      )}
      {step === 'code' && (
        <>
          <KSText tone="secondary">
            {t('signUp.codeSubtitle', { email: email.trim(), minutes: verification.minutes })}
          </KSText>
          <KSField
            inputMode="numeric"
            autoComplete="one-time-code"
            placeholder="123456"
            aria-label={t('signUp.codeTitle')}
            value={code}
            maxLength={CODE_LENGTH}
            onChange={(event) =>
              setCode(event.target.value.replace(/\D/g, '').slice(0, CODE_LENGTH))
            }
          />
          <div style={{ display: 'flex', gap: Spacing.four, flexWrap: 'wrap' }}>
            <KSLink label={t('signUp.resend')} onPress={sendCode} disabled={busy} />
            <KSLink label={t('signUp.otherEmail')} onPress={() => back('email')} />
          </div>
        </>
      )}
      {step === 'password' && (
        <>
          <KSText tone="secondary">{t('signUp.passwordSubtitle')}</KSText>
          <NewPasswordFields
            password={password}
            repeat={repeat}
            onPassword={setPassword}
            onRepeat={setRepeat}
          />
        </>
      )}
      <FailureLine text={failure} />
    </KeyboardScreen>
  );
}
