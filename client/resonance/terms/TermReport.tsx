import { useState } from 'react';
import { serviceReason, type ModerationReason } from '../../foundation/gates/reasons';
import { ReportReasons } from '../../foundation/gates/ReportReasons';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { isLocalIdentity } from '../identity/identityRecord';
import { useOptionalIdentity } from '../identity/IdentityProvider';
import { reportTerm } from './api';
import { TermTextArea } from './TermTextArea';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import type { TermScreenAction } from './useOneAction';

const DETAILS_MAX = 2000;

// "Report this term": a reason, optional details, and a thank-you once it is sent.
export function TermReport({ termId, action }: { termId: string; action: TermScreenAction }) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const selected = useOptionalIdentity()?.selected ?? null;
  const [open, setOpen] = useState(false);
  const [reason, setReason] = useState<ModerationReason | null>(null);
  const [details, setDetails] = useState('');
  const [sent, setSent] = useState(false);
  const error = action.errorOf('report');

  if (sent) {
    return (
      <KSText tone="secondary" as="p">
        <span role="status">{t('app.resonance.terms.reportThanks')}</span>
      </KSText>
    );
  }
  if (!open) {
    return (
      <KSLink
        label={t('app.resonance.terms.report')}
        disabled={action.busy}
        onPress={() => setOpen(true)}
      />
    );
  }

  const send = () =>
    void action
      .run('report', async () => {
        if (!token || !reason) return;
        await reportTerm(token, termId, {
          reason: serviceReason(reason),
          details: details.trim(),
          reporterIdentityId: selected && !isLocalIdentity(selected) ? selected.id : null,
          locale,
        });
      })
      .then(setSent);

  return (
    <section className={styles.card}>
      <ReportReasons
        legend={
          <KSText variant="heading" as="span">
            {t('app.resonance.terms.reportTitle')}
          </KSText>
        }
        chosen={reason}
        onChoose={setReason}
        disabled={action.busy}
      />
      <TermTextArea
        label={t('app.resonance.terms.reportDetails')}
        rows={3}
        maxLength={DETAILS_MAX}
        value={details}
        readOnly={action.busy}
        onChange={(event) => setDetails(event.target.value)}
      />
      <KSButton
        label={t('app.resonance.terms.sendReport')}
        loading={action.running === 'report'}
        disabled={!reason || !token || action.busy}
        onPress={send}
      />
      <ErrorLine line={error} />
    </section>
  );
}
