import { useEffect, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardScreen } from '../../foundation/theme/KeyboardScreen';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import { resetPassword } from '../api';
import { passwordAcceptable, passwordsMatch } from '../credentials';
import { FailureLine } from '../FailureLine';
import { NewPasswordFields } from '../NewPasswordFields';
import { RecoveryCard } from './RecoveryCard';
import { useLeaveRecovery } from './useLeaveRecovery';
import { useScreenCall } from '../useScreenCall';

// A new password from the link of a reset email; the link carries the code.
export function RecoveryResetScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const code = params.get('code');
  const { leave } = useLeaveRecovery();
  const { busy, failure, run } = useScreenCall();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const [done, setDone] = useState(false);

  useEffect(() => {
    if (!code) void navigate('/recovery', { replace: true });
  }, [code, navigate]);

  if (!code) return null;
  const ready =
    email.includes('@') && passwordAcceptable(password) && passwordsMatch(password, repeat);
  const save = () =>
    run(async () => {
      await resetPassword(email, code, password);
      setDone(true);
    });

  return (
    <KeyboardScreen
      header={<ScreenHeader title={t('app.recovery.resetTitle')} fallbackHref="/recovery" />}
      footer={
        !done && (
          <KSButton
            label={t('app.account.savePassword')}
            onPress={save}
            disabled={!ready}
            loading={busy}
          />
        )
      }
    >
      {done ? (
        <RecoveryCard text={t('app.recovery.done')}>
          <KSButton label={t('app.recovery.toLogin')} onPress={leave} />
        </RecoveryCard>
      ) : (
        <>
          <KSText tone="secondary">{t('app.recovery.resetHint')}</KSText>
          <KSField
            label={t('app.recovery.resetEmailLabel')}
            type="email"
            autoComplete="email"
            value={email}
            onChange={(event) => setEmail(event.target.value)}
          />
          <NewPasswordFields
            password={password}
            repeat={repeat}
            onPassword={setPassword}
            onRepeat={setRepeat}
          />
        </>
      )}
      <FailureLine text={failure} tone="amber" />
    </KeyboardScreen>
  );
}
