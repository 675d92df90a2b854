import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../../foundation/theme/KeyboardSheet';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import type { Identity } from './identityRecord';
import { actionErrorLine } from './pictureError';

export function DeleteIdentity({
  identity,
  disabled,
  onDelete,
}: {
  identity: Identity;
  disabled: boolean;
  onDelete: () => Promise<void>;
}) {
  const { t } = useTranslation();
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const title = t('app.identity.details.deleteTitle', { name: identity.name });

  async function confirm() {
    setBusy(true);
    setFailure(null);
    try {
      await onDelete();
    } catch (error) {
      setFailure(actionErrorLine(error, t));
      setBusy(false);
    }
  }

  return (
    <>
      <KSButton
        variant="ghost"
        label={t('app.identity.details.delete')}
        disabled={disabled}
        onPress={() => setAsking(true)}
      />
      {asking && (
        <KeyboardSheet visible onRequestClose={() => !busy && setAsking(false)} label={title}>
          <KSText variant="heading">{title}</KSText>
          <KSText tone="secondary">{t('app.identity.details.deleteBody')}</KSText>
          {failure && <KSText tone="accent">{failure}</KSText>}
          <KSButton
            label={t('app.identity.details.deleteConfirm')}
            loading={busy}
            disabled={busy}
            onPress={() => void confirm()}
          />
          <KSButton
            variant="ghost"
            label={t('app.identity.cancel')}
            disabled={busy}
            onPress={() => setAsking(false)}
          />
        </KeyboardSheet>
      )}
    </>
  );
}
