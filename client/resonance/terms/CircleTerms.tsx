import { useCallback, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useFocusLoad } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSText } from '../../foundation/theme/KSText';
import { fetchScopeTerms } from './api';
import type { ScopeTermEntry, TermKind } from './records';
import type { Scope } from './scope';
import { TermEditor } from './TermEditor';
import styles from './terms.module.css';

const KINDS: readonly { kind: TermKind; title: string; hint: string }[] = [
  {
    kind: 'Interest',
    title: 'app.resonance.terms.circle.interests',
    hint: 'app.resonance.terms.circle.interestsHint',
  },
  {
    kind: 'Skill',
    title: 'app.resonance.terms.circle.skills',
    hint: 'app.resonance.terms.circle.skillsHint',
  },
];

const circleScope = (circleId: string): Scope => ({ scopeKind: 'Circle', scopeId: circleId });

// What a circle is about, in the words members use for themselves, editable by its hosts.
export function CircleTermsSection({ circleId }: { circleId: string }) {
  const { t } = useTranslation();
  return (
    <section className={styles.section}>
      <KSText variant="heading" as="h2">
        {t('app.resonance.terms.circle.title')}
      </KSText>
      <KSText variant="caption" tone="secondary">
        {t('app.resonance.terms.circle.hint')}
      </KSText>
      {KINDS.map(({ kind, title, hint }) => (
        <div key={kind} className={styles.section}>
          <KSText variant="bodyStrong" as="h2">
            {t(title)}
          </KSText>
          <KSText variant="caption" tone="secondary">
            {t(hint)}
          </KSText>
          <TermEditor scope={circleScope(circleId)} kind={kind} />
        </div>
      ))}
    </section>
  );
}

// A circle's interests, then its skills, as small chips; a term in both shows once.
export function CircleTermChips({ circleId }: { circleId: string }) {
  const entries = useCircleTerms(circleId);
  if (entries.length === 0) return null;
  return (
    <ul className={styles.chips}>
      {entries.map((entry) => (
        <li key={entry.termId} className={styles.chip}>
          <KSText variant="caption">{entry.name}</KSText>
        </li>
      ))}
    </ul>
  );
}

function useCircleTerms(circleId: string): ScopeTermEntry[] {
  const { token } = useAuth();
  const { locale } = useTranslation();
  const [entries, setEntries] = useState<{ circleId: string; list: ScopeTermEntry[] }>();
  const latest = useRef(0); // only the newest load's answer is shown

  const load = useCallback(() => {
    if (!token) return;
    const call = ++latest.current;
    const kind = (termKind: TermKind) =>
      fetchScopeTerms(token, circleScope(circleId), termKind, locale).then(
        (terms) => terms.resolved,
        () => [],
      );
    void Promise.all(KINDS.map((each) => kind(each.kind))).then((lists) => {
      if (call === latest.current) setEntries({ circleId, list: uniqueTerms(lists.flat()) });
    });
  }, [token, circleId, locale]);
  useFocusLoad(load);

  return entries?.circleId === circleId ? entries.list : [];
}

function uniqueTerms(entries: readonly ScopeTermEntry[]): ScopeTermEntry[] {
  const seen = new Set<string>();
  return entries.filter((entry) => !seen.has(entry.termId) && seen.add(entry.termId));
}
