import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { CARD_COLOURS } from './cardLook';
import { IDENTITY_NAME_MAX, IDENTITY_NAME_MIN } from './identityNames';
import type { Identity } from './identityRecord';
import styles from './identityScreens.module.css';

export function NameCard({
  identity,
  busy,
  otherBusy,
  failure,
  onSave,
}: {
  identity: Identity;
  busy: boolean;
  otherBusy: boolean;
  failure: string | null;
  onSave: (name: string) => Promise<boolean>;
}) {
  const { t } = useTranslation();
  const [name, setName] = useState(identity.name);
  const [saved, setSaved] = useState(false);
  const trimmed = name.trim();
  const canSave =
    trimmed.length >= IDENTITY_NAME_MIN &&
    trimmed !== identity.name &&
    !identity.isVerified &&
    !busy &&
    !otherBusy;

  return (
    <section className={styles.card} style={CARD_COLOURS}>
      <KSField
        label={t('app.identity.details.name')}
        value={name}
        maxLength={IDENTITY_NAME_MAX}
        autoCapitalize="words"
        readOnly={identity.isVerified || busy || otherBusy}
        onChange={(event) => {
          setName(event.target.value);
          setSaved(false);
        }}
      />
      <KSButton
        label={t(saved ? 'app.identity.details.saved' : 'app.identity.details.saveName')}
        loading={busy}
        disabled={!canSave}
        onPress={() => void onSave(trimmed).then(setSaved)}
      />
      {failure && <KSText tone="accent">{failure}</KSText>}
    </section>
  );
}
