import { useId, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { IconButton } from '../../foundation/theme/IconButton';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { setTermDescription } from './api';
import type { Term } from './records';
import { TermTextArea } from './TermTextArea';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import type { OneAction } from './useOneAction';

const DESCRIPTION_MAX = 2000;

interface Props {
  term: Term;
  action: OneAction<string>;
  onChanged: (term: Term) => void;
}

// The description in the interface language; Save once the text is new and not empty.
export function TermDescriptionEditor({ term, action, onChanged }: Props) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const stored = term.description?.text ?? '';
  const [draft, setDraft] = useState<string | null>(null);
  const text = draft ?? stored;
  const trimmed = text.trim();
  const edited = draft !== null && draft !== stored;
  const canSave = trimmed !== stored && trimmed !== '' && Boolean(token) && !action.busy;
  const error = action.errorOf('description');
  const headingId = useId();

  const save = () =>
    void action.run('description', async () => {
      if (!token) return;
      onChanged(await setTermDescription(token, term.id, locale, trimmed));
      setDraft(null);
    });

  return (
    <section className={styles.card}>
      <KSText variant="heading" as="h2">
        <span id={headingId}>{t('app.resonance.terms.description')}</span>
      </KSText>
      <TermTextArea
        aria-labelledby={headingId}
        rows={4}
        maxLength={DESCRIPTION_MAX}
        value={text}
        readOnly={action.busy}
        onChange={(event) => setDraft(event.target.value)}
      />
      <div className={styles.inline}>
        <KSButton
          compact
          label={t('app.resonance.terms.save')}
          loading={action.running === 'description'}
          disabled={!canSave}
          onPress={save}
        />
        {edited && (
          <IconButton
            icon="undo"
            label={t('app.resonance.terms.undo')}
            disabled={action.busy}
            onPress={() => setDraft(null)}
          />
        )}
      </div>
      <ErrorLine line={error} />
    </section>
  );
}
