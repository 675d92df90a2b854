import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { createTerm } from './api';
import { OwnTermLevel } from './OwnTermLevel';
import type { ScopeTerms, TermKind, TermSummary } from './records';
import type { Scope } from './scope';
import { TermSearchBox } from './TermSearchBox';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { useScopeTerms, type ScopeTermsValue } from './useScopeTerms';
import { useTermSearch } from './useTermSearch';

interface TermEditorProps {
  scope: Scope;
  kind: TermKind;
  onChanged?: (terms: ScopeTerms) => void;
  /** The scope's list when the screen shares it with other parts; else the editor loads its own. */
  terms?: ScopeTermsValue;
}

// Search or create terms for a scope's list, and the list's top level under it.
export function TermEditor({ terms, ...props }: TermEditorProps) {
  return terms ? <Editor {...props} terms={terms} /> : <EditorWithOwnList {...props} />;
}

function EditorWithOwnList(props: Omit<TermEditorProps, 'terms'>) {
  const terms = useScopeTerms(props.scope, props.kind, props.onChanged);
  return <Editor {...props} terms={terms} />;
}

function Editor({ scope, kind, terms }: TermEditorProps & { terms: ScopeTermsValue }) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const search = useTermSearch(kind, locale, token);
  // A term just created whose adding failed is on no row yet, so its error shows here.
  const [createdId, setCreatedId] = useState<string | null>(null);
  const disabled = terms.busy !== null || search.creating;
  const candidates = search.suggestions.filter((term) => !terms.listed.has(term.id));

  const pick = async (term: TermSummary) => {
    if (await terms.add(term.id)) search.clear();
  };
  const create = () =>
    void search
      .create(async (name) => {
        if (!token) return;
        const term = await createTerm(token, { kind, name, locale });
        setCreatedId(term.id);
        await terms.add(term.id);
      })
      .then((created) => created && search.clear());

  const createLine =
    search.createError !== null
      ? terms.describe(search.createError)
      : createdId && terms.errorFor === createdId && !terms.listed.has(createdId)
        ? terms.error
        : null;

  return (
    <div className={styles.screen} style={{ paddingBottom: 0 }}>
      <TermSearchBox
        search={search}
        placeholder={t(
          kind === 'Skill'
            ? 'app.resonance.terms.searchSkills'
            : 'app.resonance.terms.searchInterests',
        )}
        candidates={candidates}
        disabled={disabled}
        onPick={(term) => void pick(term)}
        onCreate={create}
        busyId={terms.busy}
        errorFor={(termId) => (terms.errorFor === termId ? terms.error : null)}
      />
      <ErrorLine line={createLine} />
      <OwnTermLevel scope={scope} kind={kind} terms={terms} />
    </div>
  );
}
