import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardScreen } from '../../foundation/theme/KeyboardScreen';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import { checkRecoveryPhone, resetPassword, startRecovery, type RecoveryChannel } from '../api';
import { passwordAcceptable, passwordsMatch, recoveryIdentifierKind } from '../credentials';
import { FailureLine } from '../FailureLine';
import { NewPasswordFields } from '../NewPasswordFields';
import { PhoneChannelButtons } from '../PhoneChannelButtons';
import { RecoveryCard } from './RecoveryCard';
import { useLeaveRecovery } from './useLeaveRecovery';
import { useScreenCall } from '../useScreenCall';
import { useResetLink } from './useResetLink';

type Step = 'ask' | 'emailSent' | 'code' | 'reset' | 'done';

const PHONE_CODE_MAX = 8;
const PHONE_CODE_MIN = 4;

// Getting back in: a reset link by email, or a code to a verified phone and a new password here.
export function RecoveryScreen() {
  const { t } = useTranslation();
  const { leave } = useLeaveRecovery();
  const { busy, failure, run } = useScreenCall();
  const [step, setStep] = useState<Step>('ask');
  const [identifier, setIdentifier] = useState('');
  const [code, setCode] = useState('');
  const [reset, setReset] = useState({ email: '', token: '' });
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const kind = recoveryIdentifierKind(identifier);
  useResetLink();

  const send = (channel: RecoveryChannel) =>
    run(async () => {
      await startRecovery(identifier, channel);
      setCode('');
      setStep(channel === 'email' ? 'emailSent' : 'code');
    });

  const verify = () =>
    run(async () => {
      const checked = await checkRecoveryPhone(identifier, code);
      setReset({ email: checked.email, token: checked.resetToken });
      setStep('reset');
    });

  const save = () =>
    run(async () => {
      await resetPassword(reset.email, reset.token, password);
      setStep('done');
    });

  const toLogIn = <KSButton label={t('app.recovery.toLogin')} onPress={leave} />;

  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('app.recovery.title')} onBack={leave} />}
      footer={
        step === 'ask' && kind !== 'phone' ? (
          <KSButton
            label={t('app.recovery.sendEmail')}
            onPress={() => send('email')}
            disabled={kind !== 'email'}
            loading={busy}
          />
        ) : step === 'reset' ? (
          <KSButton
            label={t('app.account.savePassword')}
            onPress={save}
            disabled={!passwordAcceptable(password) || !passwordsMatch(password, repeat)}
            loading={busy}
          />
        ) : undefined
      }
    >
      {step === 'ask' && (
        <>
          <KSText tone="secondary">{t('app.recovery.subtitle')}</KSText>
          <KSField
            label={t('app.recovery.identifierLabel')}
            placeholder={t('app.recovery.identifierPlaceholder')}
            autoComplete="username"
            value={identifier}
            onChange={(event) => setIdentifier(event.target.value)}
          />
          {kind === 'phone' && (
            <PhoneChannelButtons caption={t('app.account.phoneSend')} onSend={send} busy={busy} />
          )}
        </>
      )}
      {step === 'emailSent' && (
        <RecoveryCard text={t('app.recovery.emailSent')}>{toLogIn}</RecoveryCard>
      )}
      {step === 'code' && (
        <>
          <KSText tone="secondary">
            {t('app.recovery.codeSent', { number: identifier.trim() })}
          </KSText>
          <KSField
            label={t('app.account.phoneCodeLabel')}
            inputMode="numeric"
            autoComplete="one-time-code"
            value={code}
            maxLength={PHONE_CODE_MAX}
            onChange={(event) =>
              setCode(event.target.value.replace(/\D/g, '').slice(0, PHONE_CODE_MAX))
            }
          />
          <KSButton
            label={t('app.account.phoneVerify')}
            onPress={verify}
            disabled={code.length < PHONE_CODE_MIN}
            loading={busy}
          />
          <PhoneChannelButtons caption={t('app.recovery.sendNewCode')} onSend={send} busy={busy} />
        </>
      )}
      {step === 'reset' && (
        <>
          <RecoveryCard text={t('app.recovery.yourEmail', { email: reset.email })} />
          <NewPasswordFields
            password={password}
            repeat={repeat}
            onPassword={setPassword}
            onRepeat={setRepeat}
          />
        </>
      )}
      {step === 'done' && <RecoveryCard text={t('app.recovery.done')}>{toLogIn}</RecoveryCard>}
      <FailureLine text={failure} tone="amber" />
    </KeyboardScreen>
  );
}
