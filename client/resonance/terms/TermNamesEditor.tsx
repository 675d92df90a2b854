import { useState, type FormEvent } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { IconButton } from '../../foundation/theme/IconButton';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { addTermName, deleteTermName, renameTermName } from './api';
import { matchingNames } from './names';
import type { Term, TermName } from './records';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { useFocusBack } from './useFocusBack';
import type { OneAction } from './useOneAction';

const NAME_MAX = 80;

interface Props {
  term: Term;
  action: OneAction<string>;
  onChanged: (term: Term) => void;
}

// The names in the interface language, each editable and deletable, and a new one.
export function TermNamesEditor({ term, action, onChanged }: Props) {
  const { t, locale } = useTranslation();
  const names = matchingNames(term.names, locale);
  return (
    <section className={styles.card}>
      <KSText variant="heading" as="h2">
        {t('app.resonance.terms.names')}
      </KSText>
      {names.length > 0 && (
        <ul className={styles.list}>
          {names.map((name) => (
            <NameLine key={name.id} term={term} name={name} action={action} onChanged={onChanged} />
          ))}
        </ul>
      )}
      <NewName term={term} action={action} onChanged={onChanged} />
    </section>
  );
}

function NameLine({ term, name, action, onChanged }: Props & { name: TermName }) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const [draft, setDraft] = useState(name.name);
  const [asking, setAsking] = useState(false);
  const key = `name:${name.id}`;
  const trimmed = draft.trim();
  const edited = trimmed !== '' && trimmed !== name.name;

  const rename = (event?: FormEvent) => {
    event?.preventDefault();
    if (!edited || !token) return;
    void action.run(key, async () => {
      onChanged(await renameTermName(token, term.id, name.id, locale, trimmed));
      setDraft(trimmed);
    });
  };
  const remove = () => {
    setAsking(false);
    if (!token) return;
    void action.run(key, async () =>
      onChanged(await deleteTermName(token, term.id, name.id, locale)),
    );
  };

  return (
    <li className={styles.section} style={{ gap: 8 }}>
      <form className={styles.nameLine} onSubmit={rename}>
        <KSField
          inline
          aria-label={name.name}
          value={draft}
          maxLength={NAME_MAX}
          readOnly={action.busy}
          onChange={(event) => setDraft(event.target.value)}
        />
        {action.running === key ? (
          <span
            aria-busy="true"
            style={{ width: 40, display: 'inline-flex', justifyContent: 'center' }}
          >
            <Spinner color={Colors.textSecondary} />
          </span>
        ) : (
          <>
            {edited && (
              <>
                <IconButton
                  icon="check"
                  label={t('app.resonance.terms.saveName')}
                  disabled={action.busy || !token}
                  onPress={() => rename()}
                />
                <IconButton
                  icon="undo"
                  label={t('app.resonance.terms.undo')}
                  disabled={action.busy}
                  onPress={() => setDraft(name.name)}
                />
              </>
            )}
            <IconButton
              icon="trash"
              label={t('app.resonance.terms.deleteName')}
              disabled={action.busy || !token}
              onPress={() => setAsking(true)}
            />
          </>
        )}
      </form>
      {asking && (
        <div
          className={styles.section}
          role="group"
          aria-label={t('app.resonance.terms.deleteName')}
        >
          <KSText as="p">{t('app.resonance.terms.deleteNameQuestion', { name: name.name })}</KSText>
          <div className={styles.inline}>
            <KSButton compact label={t('app.resonance.terms.delete')} onPress={remove} />
            <KSButton
              compact
              variant="ghost"
              label={t('app.resonance.terms.cancel')}
              onPress={() => setAsking(false)}
            />
          </div>
        </div>
      )}
      <ErrorLine line={action.errorOf(key)} />
    </li>
  );
}

function NewName({ term, action, onChanged }: Props) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const [open, setOpen] = useState(false);
  const opener = useFocusBack<HTMLDivElement>(open);
  const [draft, setDraft] = useState('');
  const trimmed = draft.trim();
  const canSave = trimmed !== '' && Boolean(token) && !action.busy;

  const save = (event?: FormEvent) => {
    event?.preventDefault();
    if (!canSave || !token) return;
    void action
      .run('addName', async () => onChanged(await addTermName(token, term.id, locale, trimmed)))
      .then((saved) => {
        if (!saved) return;
        setDraft('');
        setOpen(false);
      });
  };

  if (!open) {
    return (
      <div ref={opener} className={styles.section}>
        <KSLink
          label={t('app.resonance.terms.addName')}
          disabled={action.busy}
          onPress={() => setOpen(true)}
        />
        <ErrorLine line={action.errorOf('addName')} />
      </div>
    );
  }
  return (
    <form className={styles.section} onSubmit={save}>
      <KSField
        label={t('app.resonance.terms.addName')}
        value={draft}
        maxLength={NAME_MAX}
        readOnly={action.busy}
        autoFocus
        onChange={(event) => setDraft(event.target.value)}
      />
      <div className={styles.inline}>
        <KSButton
          compact
          label={t('app.resonance.terms.save')}
          loading={action.running === 'addName'}
          disabled={!canSave}
          onPress={() => save()}
        />
        <KSButton
          compact
          variant="ghost"
          label={t('app.resonance.terms.cancel')}
          disabled={action.busy}
          onPress={() => setOpen(false)}
        />
      </div>
      <ErrorLine line={action.errorOf('addName')} />
    </form>
  );
}
