import { useCallback, useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useFocusLoad } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSText } from '../../foundation/theme/KSText';
import { errorLine } from '../../foundation/transport';
import { fetchTermChildren, fetchTermRoots } from './api';
import { useRemoval } from './DescendantsQuestion';
import { LoadState } from './OwnTermLevel';
import type { TermKind, TermSummary } from './records';
import { termChildrenRoute, termRoute } from './routes';
import type { Scope } from './scope';
import { englishAside } from './TermName';
import { TermRow } from './TermRow';
import styles from './terms.module.css';
import type { ScopeTermsValue } from './useScopeTerms';

interface AllTermLevelProps {
  scope: Scope;
  kind: TermKind;
  parentId?: string | null;
  terms: ScopeTermsValue;
  /** Loads again whenever this changes. */
  round?: number;
}

// One level of the whole taxonomy: the roots of a kind, or everything directly under a parent.
export function AllTermLevel({ scope, kind, parentId, terms, round = 0 }: AllTermLevelProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const removal = useRemoval(terms);
  const level = useTaxonomyLevel(kind, parentId ?? null, round);
  if (!level.items) return <LoadState error={level.error} />;

  if (level.items.length === 0) {
    const empty = parentId
      ? 'app.resonance.terms.nothingBelow'
      : kind === 'Skill'
        ? 'app.resonance.terms.noSkillsYet'
        : 'app.resonance.terms.noInterestsYet';
    return <KSText tone="secondary">{t(empty)}</KSText>;
  }

  const row = (term: TermSummary) => {
    const listed = terms.listed.has(term.id);
    return (
      <TermRow
        key={term.id}
        name={term.name}
        count={term.memberCount}
        aside={[
          englishAside(term.name, term.englishName),
          term.childCount > 0 && t('app.resonance.terms.countBelow', { count: term.childCount }),
        ]}
        busy={terms.isBusy(term.id)}
        error={terms.errorFor === term.id ? terms.error : null}
        onChildren={
          term.childCount > 0
            ? () => void navigate(termChildrenRoute(term, 'all', kind, scope))
            : undefined
        }
        onAdd={listed ? undefined : () => void terms.add(term.id)}
        onRemove={() => removal.remove(term.id)}
        onSettings={() => void navigate(termRoute(term, kind, scope))}
        footer={removal.question(term.id, term.name)}
      />
    );
  };
  return <ul className={styles.list}>{level.items.map(row)}</ul>;
}

// The terms of one level, loaded when the screen gains focus and again when the round changes.
// An answer for a level the component no longer shows is dropped.
function useTaxonomyLevel(kind: TermKind, parentId: string | null, round: number) {
  const { token } = useAuth();
  const { locale, t } = useTranslation();
  const levelKey = `${kind}\n${parentId ?? ''}\n${locale}`;
  const [state, setState] = useState<{ key: string; items?: TermSummary[]; error?: unknown }>();
  const latest = useRef(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const load = useCallback(() => {
    if (!token) return;
    const call = ++latest.current;
    const answer = parentId
      ? fetchTermChildren(token, parentId, locale)
      : fetchTermRoots(token, kind, locale);
    const keep = (next: { items?: TermSummary[]; error?: unknown }) => {
      if (mounted.current && call === latest.current) setState({ key: levelKey, ...next });
    };
    answer.then(
      (items) => keep({ items }),
      (error: unknown) => keep({ error }),
    );
    // The round is part of what is loaded: a new round loads again.
    void round;
  }, [token, kind, parentId, locale, levelKey, round]);
  useFocusLoad(load);

  const current = state?.key === levelKey ? state : undefined;
  return {
    items: current?.items ?? null,
    error: current && !current.items ? errorLine(current.error, t) : null,
  };
}
