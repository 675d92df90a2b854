import { useEffect, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { normalizeRichText, RichEditor } from '../editor';
import { contentImagePicker } from '../pictures/contentImagePicker';
import { setIdentityBio } from './api';
import { CARD_COLOURS } from './cardLook';
import styles from './identityScreens.module.css';
import { actionErrorLine } from './pictureError';

// The bio of an owned identity. "Save" shows only once the text differs from what the service
// holds, or right after a save ("Saved.").
export function BioCard({ identityId, initialBio }: { identityId: string; initialBio: string }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const [saved, setSaved] = useState(initialBio);
  // What the editor makes of the saved text; an edit is a change only when it differs from this.
  const [baseline, setBaseline] = useState<string | null>(null);
  const [draft, setDraft] = useState<string | null>(null);
  const [contentKey, setContentKey] = useState(0);
  const [justSaved, setJustSaved] = useState(false);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    void normalizeRichText(saved).then((normal) => live && setBaseline(normal));
    return () => {
      live = false;
    };
  }, [saved]);
  const changed = draft !== null && draft !== (baseline ?? saved);

  async function save() {
    if (!token) return;
    setBusy(true);
    setFailure(null);
    try {
      const stored = (await setIdentityBio(token, identityId, draft ?? saved)) ?? '';
      setSaved(stored);
      setDraft(null);
      setContentKey((key) => key + 1);
      setJustSaved(true);
    } catch (error) {
      setFailure(actionErrorLine(error, t));
    } finally {
      setBusy(false);
    }
  }

  return (
    <section className={styles.card} style={CARD_COLOURS}>
      <KSText variant="heading" as="h2">
        {t('app.identity.details.bioTitle')}
      </KSText>
      <KSText variant="caption" tone="secondary">
        {t('app.identity.details.bioHint')}
      </KSText>
      <RichEditor
        value={saved}
        contentKey={contentKey}
        placeholder={t('app.identity.details.bioPlaceholder')}
        minHeight={140}
        disabled={busy}
        onPickImage={contentImagePicker(token)}
        onChange={(html) => {
          setDraft(html);
          setJustSaved(false);
        }}
      />
      {(changed || justSaved) && (
        <KSButton
          label={t(justSaved && !changed ? 'app.identity.saved' : 'app.identity.save')}
          loading={busy}
          disabled={busy || !changed}
          onPress={() => void save()}
        />
      )}
      {failure && <KSText tone="accent">{failure}</KSText>}
    </section>
  );
}
