import { useId, useState } from 'react';
import { serviceReason, type ModerationReason } from '../foundation/gates/reasons';
import { ReportReasons } from '../foundation/gates/ReportReasons';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { useOptionalIdentity } from '../resonance/identity/IdentityProvider';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { TermTextArea } from '../resonance/terms/TermTextArea';
import { useOneAction } from '../resonance/terms/useOneAction';
import { sendConnectionReport } from './api';
import styles from './connections.module.css';
import { REPORT_DETAILS_MAX, reportReference } from './report';
import { syncedIdentity } from './writeGuard';

interface ReportStepProps {
  connectionId: string;
  name: string;
  onSent(reference: string): void;
  onCancel(): void;
}

// The report made right after blocking: a reason, optional details and whether it may be criminal.
export function ReportStep({ connectionId, name, onSent, onCancel }: ReportStepProps) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const selected = useOptionalIdentity()?.selected ?? null;
  const [reason, setReason] = useState<ModerationReason | null>(null);
  const [details, setDetails] = useState('');
  const [criminal, setCriminal] = useState(false);
  const action = useOneAction<'send'>();
  const hintId = useId();

  const send = () =>
    void action.run('send', async () => {
      if (!token || !reason) return;
      const { id } = await sendConnectionReport(token, {
        connectionId,
        reporterIdentityId: syncedIdentity(selected)?.id ?? null,
        reason: serviceReason(reason),
        details,
        potentiallyCriminal: criminal,
        locale,
      });
      onSent(reportReference(id));
    });

  return (
    <>
      <ReportReasons
        legend={
          <KSText variant="bodyStrong" as="span">
            {t('app.connections.report.what')}
          </KSText>
        }
        chosen={reason}
        onChoose={setReason}
        disabled={action.busy}
      />
      <TermTextArea
        label={t('app.connections.report.details')}
        rows={3}
        maxLength={REPORT_DETAILS_MAX}
        value={details}
        readOnly={action.busy}
        onChange={(event) => setDetails(event.target.value)}
      />
      <label className={styles.check}>
        <input
          type="checkbox"
          checked={criminal}
          disabled={action.busy}
          aria-describedby={hintId}
          onChange={(event) => setCriminal(event.target.checked)}
        />
        <span>
          <KSText as="span">{t('app.connections.report.criminal')}</KSText>
          <span id={hintId}>
            <KSText variant="caption" tone="secondary" as="span">
              {t('app.connections.report.criminalHint')}
            </KSText>
          </span>
        </span>
      </label>
      <KSText variant="caption" tone="secondary" as="p">
        {t('app.connections.report.includes', { name })}
      </KSText>
      <ErrorLine line={action.errorOf('send')} />
      <div className={styles.column}>
        <KSButton
          label={t('app.connections.report.send')}
          loading={action.running === 'send'}
          disabled={!reason || !token || action.busy}
          onPress={send}
        />
        <KSButton label={t('app.connections.report.cancel')} variant="ghost" onPress={onCancel} />
      </div>
    </>
  );
}

export function ReportSent({ reference, onDone }: { reference: string; onDone(): void }) {
  const { t } = useTranslation();
  return (
    <>
      <KSText as="p">
        <span role="status">{t('app.connections.report.received', { reference })}</span>
      </KSText>
      <KSButton label={t('app.connections.report.done')} onPress={onDone} />
    </>
  );
}
