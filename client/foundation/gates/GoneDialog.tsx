import { useState } from 'react';
import { SUPPORT_EMAIL } from '../buildInfo';
import { useTranslation } from '../i18n/I18nProvider';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { GateActions, GateSheet } from './GateSheet';
import { clearStanding } from './standing';

export function GoneDialog({
  supportEmail,
  logOut,
  inert,
}: {
  supportEmail: string | null;
  logOut: () => Promise<void>;
  inert?: boolean;
}) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  // The standing is lifted once the log-out is through, not before: the sign-out call is refused
  // for a gone account, which would raise the dialog afresh, ready to be pressed again, mid-way.
  async function startOver() {
    setBusy(true);
    setFailure(null);
    try {
      await logOut();
      clearStanding();
    } catch (error) {
      setFailure(error instanceof Error && error.message ? error.message : t('errors.generic'));
      setBusy(false);
    }
  }

  return (
    <GateSheet title={t('app.moderation.goneTitle')} inert={inert}>
      <KSText tone="secondary">
        {t('app.moderation.goneBody', { email: supportEmail ?? SUPPORT_EMAIL })}
      </KSText>
      {failure && <KSText tone="accent">{failure}</KSText>}
      <GateActions>
        <KSButton
          label={t('app.moderation.goneAction')}
          loading={busy}
          disabled={busy}
          onPress={() => void startOver()}
        />
      </GateActions>
    </GateSheet>
  );
}
