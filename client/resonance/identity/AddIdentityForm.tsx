import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { IDENTITY_NAME_MIN } from './identityNames';
import { useIdentity } from './IdentityProvider';
import { actionErrorLine } from './pictureError';

export function AddIdentityForm() {
  const { t } = useTranslation();
  const { addIdentity } = useIdentity();
  const [open, setOpen] = useState(false);
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  function close() {
    setName('');
    setFailure(null);
    setOpen(false);
  }

  async function create() {
    setBusy(true);
    setFailure(null);
    try {
      await addIdentity(name);
      close();
    } catch (error) {
      setFailure(actionErrorLine(error, t));
    } finally {
      setBusy(false);
    }
  }

  if (!open) {
    return (
      <KSButton
        variant="secondary"
        label={t('app.identity.addIdentity')}
        onPress={() => setOpen(true)}
      />
    );
  }
  const canCreate = name.trim().length >= IDENTITY_NAME_MIN && !busy;
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        if (canCreate) void create();
      }}
    >
      <KSField
        value={name}
        autoFocus
        autoCapitalize="words"
        aria-label={t('app.identity.namePlaceholder')}
        placeholder={t('app.identity.namePlaceholder')}
        onChange={(event) => setName(event.target.value)}
      />
      {failure && <KSText tone="accent">{failure}</KSText>}
      <KSButton
        label={t('app.identity.create')}
        loading={busy}
        disabled={!canCreate}
        onPress={() => void create()}
      />
      <KSButton variant="ghost" label={t('app.identity.cancel')} disabled={busy} onPress={close} />
    </form>
  );
}
