import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import {
  NICKNAME_MAX,
  NICKNAME_MIN,
  looksLikeEmail,
  validateNickname,
} from '../foundation/session/validators';
import { ConsentLine } from '../foundation/theme/ConsentLine';
import { KeyboardScreen } from '../foundation/theme/KeyboardScreen';
import { KSButton } from '../foundation/theme/KSButton';
import { KSField } from '../foundation/theme/KSField';
import { KSText } from '../foundation/theme/KSText';
import { ScreenHeader } from '../foundation/theme/ScreenHeader';
import { storedErrorText } from '../foundation/transport';
import { EmailAsNameSheet } from './EmailAsNameSheet';
import { needsVerifiedSignup, useSignupDraft } from './drafts/SignupDraftProvider';
import { FailureLine } from './FailureLine';
import { SignInAlternatives } from './SignInAlternatives';

const COUNTER_FROM = 16;

// The nickname, and with it registration: the step that makes the member.
export function ProfileScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { proof } = useSignupDraft();
  const { register, error, clearError } = useAuth();
  const [name, setName] = useState('');
  const [touched, setTouched] = useState(false);
  const [confirmedEmailName, setConfirmedEmailName] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const withoutProof = needsVerifiedSignup() && !proof;

  useEffect(() => {
    if (withoutProof) void navigate('/onboarding/sign-up', { replace: true });
  }, [withoutProof, navigate]);

  const check = validateNickname(name);
  const nameError =
    !touched || check === 'ok'
      ? null
      : check === 'tooShort'
        ? t('profile.nameTooShort', { min: NICKNAME_MIN })
        : t('profile.nameTooLong', { max: NICKNAME_MAX });

  const registerNow = async () => {
    setBusy(true);
    try {
      await register({ nickname: name, signup: proof });
    } finally {
      setBusy(false);
    }
  };

  const submit = () => {
    setTouched(true);
    if (check !== 'ok' || busy) return;
    if (looksLikeEmail(name) && confirmedEmailName !== name) return setAsking(true);
    void registerNow();
  };

  if (withoutProof) return null;

  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('profile.title')} fallbackHref="/onboarding/welcome" />}
      footer={
        <>
          <KSButton
            label={t('profile.cta')}
            onPress={submit}
            disabled={check !== 'ok'}
            loading={busy}
          />
          <SignInAlternatives />
        </>
      }
    >
      <KSField
        placeholder={t('profile.namePlaceholder')}
        aria-label={t('profile.namePlaceholder')}
        autoComplete="nickname"
        value={name}
        maxLength={NICKNAME_MAX}
        showCount={name.length > COUNTER_FROM}
        error={nameError}
        onBlur={() => setTouched(true)}
        onKeyDown={(event) => event.key === 'Enter' && submit()}
        onChange={(event) => {
          setName(event.target.value);
          setConfirmedEmailName(null);
          if (error) clearError();
        }}
      />
      <FailureLine text={error ? storedErrorText(error, t) : null} />
      <KSText tone="secondary">{t('profile.manyIdentities')}</KSText>
      <KSText tone="secondary">{t('profile.startWithOne')}</KSText>
      <KSText tone="secondary">{t('profile.addMoreLater')}</KSText>
      <ConsentLine />
      <EmailAsNameSheet
        visible={asking}
        onRetype={() => {
          setAsking(false);
          setName('');
        }}
        onKeep={() => {
          setAsking(false);
          setConfirmedEmailName(name);
          void registerNow();
        }}
      />
    </KeyboardScreen>
  );
}
