import { useState } from 'react';
import { SUPPORT_EMAIL } from '../buildInfo';
import { useTranslation } from '../i18n/I18nProvider';
import { useAuth } from '../session/AuthProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { ApiError, errorLine } from '../transport';
import { AppealBlock } from './AppealBlock';
import { checkStanding } from './api';
import { longDateTime } from './dates';
import { GateActions, GateSheet } from './GateSheet';
import { reasonLabel } from './reasons';
import type { Ban } from './standing';

export function SuspendedDialog({
  ban,
  supportEmail,
  inert,
}: {
  ban: Ban;
  supportEmail: string | null;
  inert?: boolean;
}) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const [checking, setChecking] = useState(false);
  const [checkFailure, setCheckFailure] = useState<string | null>(null);

  async function checkAgain() {
    if (!token) return;
    setChecking(true);
    setCheckFailure(null);
    try {
      await checkStanding(token);
    } catch (error) {
      const stillSuspended = error instanceof ApiError && error.code === 'account_suspended';
      if (!stillSuspended) setCheckFailure(errorLine(error, t));
    } finally {
      setChecking(false);
    }
  }

  return (
    <GateSheet
      inert={inert}
      title={t(
        ban.permanent ? 'app.moderation.suspendedPermanentTitle' : 'app.moderation.suspendedTitle',
      )}
    >
      <KSText>{t('app.moderation.suspendedReason', { reason: reasonLabel(ban.reason, t) })}</KSText>
      {ban.reasonText && <KSText tone="secondary">{ban.reasonText}</KSText>}
      <KSText tone="secondary">{explanation(ban, supportEmail, locale, t)}</KSText>
      {ban.appealable && <AppealBlock ban={ban} token={token} checking={checking} />}
      {checkFailure && <KSText tone="accent">{checkFailure}</KSText>}
      <GateActions>
        <KSButton
          variant="ghost"
          label={t('app.moderation.checkAgain')}
          loading={checking}
          disabled={checking || !token}
          onPress={() => void checkAgain()}
        />
      </GateActions>
    </GateSheet>
  );
}

function explanation(
  ban: Ban,
  supportEmail: string | null,
  locale: string,
  t: ReturnType<typeof useTranslation>['t'],
): string {
  if (ban.permanent) return t('app.moderation.suspendedPermanentBody');
  const until = ban.endsUtc
    ? `${t('app.moderation.suspendedUntil', { date: longDateTime(ban.endsUtc, locale) })} `
    : '';
  const rest = ban.appealable
    ? t('app.moderation.suspendedTemporaryAppealBody')
    : t('app.moderation.suspendedTemporaryBody', { email: supportEmail ?? SUPPORT_EMAIL });
  return until + rest;
}
