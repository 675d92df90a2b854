import { useState } from 'react';
import { passwordAcceptable } from '../../accounts/credentials';
import { PasswordChecks } from '../../accounts/PasswordChecks';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { OfflineBanner } from '../../foundation/theme/OfflineBanner';
import { useIdentity } from './IdentityProvider';
import { CARD_COLOURS } from './cardLook';
import styles from './identityScreens.module.css';

export function SecureAccountCard({
  logOutBlocked,
  onLogOutAnyway,
}: {
  logOutBlocked: boolean;
  onLogOutAnyway: () => void;
}) {
  const { t } = useTranslation();
  const { setCredentials, offline } = useIdentity();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<{ message: string; code?: string } | null>(null);
  const [warning, setWarning] = useState<string | null>(null);

  const canSave = email.includes('@') && passwordAcceptable(password) && !busy;

  async function save() {
    if (!canSave) return;
    setBusy(true);
    setFailure(null);
    const result = await setCredentials(email, password);
    setBusy(false);
    if (result.ok) {
      setEmail('');
      setPassword('');
      setWarning(result.warning ?? null);
    } else {
      setFailure({ message: result.message, code: result.code });
    }
  }

  return (
    <section className={styles.card} style={CARD_COLOURS}>
      <OfflineBanner visible={offline} editingDisabled />
      <KSText variant="heading" as="h2">
        {t(logOutBlocked ? 'app.identity.logOutBlockedTitle' : 'app.identity.setupTitle')}
      </KSText>
      <KSText tone="secondary">
        {t(logOutBlocked ? 'app.identity.logOutBlockedBody' : 'app.identity.setupBody')}
      </KSText>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <KSField
          label={t('app.identity.email')}
          type="email"
          autoComplete="email"
          placeholder={t('app.identity.emailPlaceholder')}
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
        <KSField
          label={t('app.identity.password')}
          secureTextEntry
          autoComplete="new-password"
          value={password}
          onChange={(event) => setPassword(event.target.value)}
        />
        <PasswordChecks password={password} />
      </form>
      {failure && (
        <KSText tone="accent">
          {failure.message}
          {failure.code && <span style={{ display: 'block' }}>{failure.code}</span>}
        </KSText>
      )}
      {warning && <KSText tone="accent">{warning}</KSText>}
      <KSButton
        label={t('app.identity.save')}
        loading={busy}
        disabled={!canSave}
        onPress={() => void save()}
      />
      <KSLink label={t('app.identity.logOutAnywayLink')} onPress={onLogOutAnyway} />
    </section>
  );
}
