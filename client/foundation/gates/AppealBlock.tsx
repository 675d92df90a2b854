import { useId, useState } from 'react';
import { useTranslation } from '../i18n/I18nProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { Colors } from '../theme/tokens';
import { errorLine } from '../transport';
import { appealBan, withdrawAppeal } from './api';
import styles from './AppealBlock.module.css';
import { longDateTime } from './dates';
import { noteBan, type Ban } from './standing';

export const APPEAL_MAX_LENGTH = 500;

// The one appeal a member may file against an appealable suspension, or the one they filed.
export function AppealBlock({
  ban,
  token,
  checking,
}: {
  ban: Ban;
  token: string | null;
  checking: boolean;
}) {
  const { t, locale } = useTranslation();
  const fieldId = useId();
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  async function run(call: () => Promise<unknown>, afterwards?: () => void) {
    setBusy(true);
    setFailure(null);
    try {
      noteBan(await call());
      afterwards?.();
    } catch (error) {
      setFailure(errorLine(error, t));
    } finally {
      setBusy(false);
    }
  }

  const failureLine = failure && <KSText tone="accent">{failure}</KSText>;
  if (ban.appeal) {
    return (
      <div className={styles.block}>
        <KSText variant="bodyStrong">
          {t('app.moderation.appealFiled', { date: longDateTime(ban.appeal.filedUtc, locale) })}
        </KSText>
        <KSText tone="secondary" style={{ whiteSpace: 'pre-wrap' }}>
          {ban.appeal.text}
        </KSText>
        <KSButton
          variant="ghost"
          label={t('app.moderation.appealWithdraw')}
          loading={busy}
          disabled={busy || !token}
          onPress={() => token && void run(() => withdrawAppeal(token, ban.id))}
        />
        {failureLine}
      </div>
    );
  }
  return (
    <div className={styles.block}>
      <KSText variant="bodyStrong">{t('app.moderation.appealTitle')}</KSText>
      <KSText tone="secondary">{t('app.moderation.appealBody')}</KSText>
      <label htmlFor={fieldId}>
        <KSText variant="caption" tone="secondary">
          {t('app.moderation.appealLabel')}
        </KSText>
      </label>
      <textarea
        id={fieldId}
        className={styles.field}
        style={{
          color: Colors.text,
          borderColor: Colors.lineStrong,
          background: Colors.fillSubtle,
        }}
        rows={6}
        maxLength={APPEAL_MAX_LENGTH}
        readOnly={busy}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <KSText variant="caption" tone="secondary" style={{ textAlign: 'end' }}>
        {`${text.length}/${APPEAL_MAX_LENGTH}`}
      </KSText>
      <KSButton
        variant="secondary"
        label={t('app.moderation.appealSend')}
        loading={busy}
        disabled={busy || checking || !token || text.trim() === ''}
        onPress={() =>
          token &&
          void run(
            () => appealBan(token, ban.id, text, locale),
            () => setText(''),
          )
        }
      />
      {failureLine}
    </div>
  );
}
