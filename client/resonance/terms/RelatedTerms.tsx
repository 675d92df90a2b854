import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { addTermChild, addTermParent, createTerm, fetchTerm } from './api';
import type { Term, TermKind, TermSummary } from './records';
import { termChildrenRoute, termRoute } from './routes';
import type { Scope } from './scope';
import { englishAside } from './TermName';
import { TermPicker } from './TermPicker';
import { TermRow } from './TermRow';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import type { TermScreenAction } from './useOneAction';
import { useFocusBack } from './useFocusBack';
import type { ScopeTermsValue } from './useScopeTerms';

type Side = 'parents' | 'children';
interface RelatedTermsProps {
  side: Side;
  term: Term;
  title: string;
  kind: TermKind;
  scope: Scope;
  terms: ScopeTermsValue;
  action: TermScreenAction;
  onChanged: (term: Term) => void;
}

// "Part of" or "Below this" on a term screen: the broader or narrower terms as rows, and a picker
// that links another one (below a term, a new one can be created there too).
export function RelatedTerms({
  side,
  term,
  title,
  kind,
  scope,
  terms,
  action,
  onChanged,
}: RelatedTermsProps) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const navigate = useNavigate();
  const [picking, setPicking] = useState(false);
  const opener = useFocusBack<HTMLDivElement>(picking);
  const parents = side === 'parents';
  const items = parents ? term.parents : term.children;
  const name = parents ? 'parent' : 'child';

  const link = (picked: TermSummary) =>
    void action.run(name, async () => {
      if (!token) return;
      const link = parents ? addTermParent : addTermChild;
      onChanged(await link(token, term.id, picked.id));
      setPicking(false);
    });
  const create = (newName: string) =>
    action.run(name, async () => {
      if (!token) return;
      await createTerm(token, { kind: term.kind, name: newName, locale, parentId: term.id });
      onChanged(await fetchTerm(token, term.id, locale));
      setPicking(false);
    });

  const row = (item: TermSummary) => {
    const listed = terms.listed.has(item.id);
    return (
      <TermRow
        key={item.id}
        name={item.name}
        count={item.memberCount}
        aside={[englishAside(item.name, item.englishName)]}
        busy={terms.isBusy(item.id)}
        error={terms.errorFor === item.id ? terms.error : null}
        onChildren={
          item.childCount > 0
            ? () => void navigate(termChildrenRoute(item, 'all', kind, scope))
            : undefined
        }
        onAdd={listed ? undefined : () => void terms.add(item.id)}
        onRemove={() => void terms.remove(item.id)}
        onSettings={() => void navigate(termRoute(item, kind, scope))}
      />
    );
  };

  const texts = parents
    ? {
        title: 'app.resonance.terms.partOf',
        empty: 'app.resonance.terms.nothingAbove',
        add: 'app.resonance.terms.addParent',
        placeholder: t('app.resonance.terms.parentPlaceholder'),
      }
    : {
        title: 'app.resonance.terms.belowThis',
        empty: 'app.resonance.terms.nothingBelow',
        add:
          term.kind === 'Skill'
            ? 'app.resonance.terms.addSkillBelow'
            : 'app.resonance.terms.addInterestBelow',
        placeholder: t('app.resonance.terms.childPlaceholder', { name: title }),
      };

  return (
    <section className={styles.section}>
      <KSText variant="heading" as="h2">
        {t(texts.title)}
      </KSText>
      {items.length > 0 ? (
        <ul className={styles.list}>{items.map(row)}</ul>
      ) : (
        <KSText tone="secondary">{t(texts.empty)}</KSText>
      )}
      {picking ? (
        <TermPicker
          kind={term.kind}
          locale={locale}
          token={token}
          placeholder={texts.placeholder}
          exclude={new Set([term.id, ...items.map((item) => item.id)])}
          busy={action.busy}
          error={action.errorOf(name)}
          onPick={link}
          onCreate={parents ? undefined : create}
          onCancel={() => setPicking(false)}
        />
      ) : (
        <div ref={opener} className={styles.section}>
          <KSLink label={t(texts.add)} disabled={action.busy} onPress={() => setPicking(true)} />
          <ErrorLine line={action.errorOf(name)} />
        </div>
      )}
    </section>
  );
}
