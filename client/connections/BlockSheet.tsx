import { useState } from 'react';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../foundation/theme/KeyboardSheet';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { useOneAction } from '../resonance/terms/useOneAction';
import styles from './connections.module.css';
import { useConnections } from './ConnectionsProvider';
import type { Connection } from './records';
import { ReportSent, ReportStep } from './ReportSheet';

type Step = { kind: 'block' } | { kind: 'report' } | { kind: 'sent'; reference: string };

interface BlockSheetProps {
  connection: Connection;
  name: string;
  visible: boolean;
  onClose(): void;
}

// Blocking, then optionally reporting, over a scrim. Every way of closing starts the next opening
// at the block step again.
export function BlockSheet({ connection, name, visible, onClose }: BlockSheetProps) {
  const { t } = useTranslation();
  const [step, setStep] = useState<Step>({ kind: 'block' });
  const close = () => {
    setStep({ kind: 'block' });
    onClose();
  };
  const label =
    step.kind === 'block'
      ? t('app.connections.block.title', { name })
      : step.kind === 'report'
        ? t('app.connections.report.title', { name })
        : t('app.connections.report.thanks');
  return (
    <KeyboardSheet visible={visible} onRequestClose={close} label={label}>
      <KSText variant="heading" as="h2">
        {label}
      </KSText>
      {step.kind === 'block' && (
        <BlockStep
          connection={connection}
          onBlocked={(report) => (report ? setStep({ kind: 'report' }) : close())}
          onCancel={close}
        />
      )}
      {step.kind === 'report' && (
        <ReportStep
          connectionId={connection.id}
          name={name}
          onSent={(reference) => setStep({ kind: 'sent', reference })}
          onCancel={close}
        />
      )}
      {step.kind === 'sent' && <ReportSent reference={step.reference} onDone={close} />}
    </KeyboardSheet>
  );
}

type BlockChoice = 'block' | 'blockAndReport';

interface BlockStepProps {
  connection: Connection;
  onBlocked(thenReport: boolean): void;
  onCancel(): void;
}

function BlockStep({ connection, onBlocked, onCancel }: BlockStepProps) {
  const { t } = useTranslation();
  const { block } = useConnections();
  const action = useOneAction<BlockChoice>();
  // Reporting someone already blocked needs no second block.
  const alreadyBlocked = connection.status === 'Blocked' && connection.blockedByMe;
  const choose = (choice: BlockChoice) =>
    void action
      .run(choice, async () => {
        if (!alreadyBlocked) await block(connection.id);
      })
      .then((done) => done && onBlocked(choice === 'blockAndReport'));
  return (
    <>
      <KSText tone="secondary" as="p">
        {t('app.moderation.blockBody')}
      </KSText>
      <ErrorLine line={action.errorOf('block') ?? action.errorOf('blockAndReport')} />
      <div className={styles.column}>
        <KSButton
          label={t('app.connections.block.block')}
          loading={action.running === 'block'}
          disabled={action.busy}
          onPress={() => choose('block')}
        />
        <KSButton
          label={t('app.connections.block.blockAndReport')}
          variant="secondary"
          loading={action.running === 'blockAndReport'}
          disabled={action.busy}
          onPress={() => choose('blockAndReport')}
        />
        <KSButton label={t('app.connections.block.cancel')} variant="ghost" onPress={onCancel} />
      </div>
    </>
  );
}
