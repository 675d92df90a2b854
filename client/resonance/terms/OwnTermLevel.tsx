import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { useRemoval } from './DescendantsQuestion';
import { DirectionSegments, WeightDots } from './LevelControls';
import { descendantsOf, levelOf } from './levels';
import type { ScopeTermEntry, TermKind } from './records';
import { termChildrenRoute, termRoute } from './routes';
import type { Scope } from './scope';
import { englishAside } from './TermName';
import { TermRow } from './TermRow';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import type { ScopeTermsValue } from './useScopeTerms';

interface OwnTermLevelProps {
  scope: Scope;
  kind: TermKind;
  parentId?: string | null;
  terms: ScopeTermsValue;
}

// One level of a scope's own list: the top, or the nearest listed terms under a parent.
export function OwnTermLevel({ scope, kind, parentId, terms }: OwnTermLevelProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const removal = useRemoval(terms);
  if (!terms.terms) return <LoadState error={terms.loadError} />;

  const resolved = terms.terms.resolved;
  const entries = levelOf(resolved, parentId);
  if (entries.length === 0) {
    return (
      <KSText tone="secondary">
        {t(
          kind === 'Skill'
            ? 'app.resonance.terms.noSkillsHere'
            : 'app.resonance.terms.noInterestsHere',
        )}
      </KSText>
    );
  }

  const row = (entry: ScopeTermEntry) => {
    const ref = { id: entry.termId, name: entry.name };
    const busy = terms.isBusy(entry.termId);
    const level = (change: { direction?: ScopeTermEntry['direction']; weight?: number }) =>
      void terms.add(entry.termId, change);
    return (
      <TermRow
        key={entry.termId}
        name={entry.name}
        count={entry.sharedCount}
        note={entry.inherited ? t('app.resonance.terms.inherited') : null}
        inherited={entry.inherited}
        aside={[englishAside(entry.name, entry.englishName)]}
        busy={busy}
        error={terms.errorFor === entry.termId ? terms.error : null}
        onChildren={
          descendantsOf(resolved, entry.termId).length > 0
            ? () => void navigate(termChildrenRoute(ref, 'own', kind, scope))
            : undefined
        }
        onRemove={() => removal.remove(entry.termId)}
        onSettings={() => void navigate(termRoute(ref, kind, scope))}
        controls={
          kind === 'Skill' ? (
            <DirectionSegments
              name={entry.name}
              value={entry.direction}
              disabled={busy}
              onChange={(direction) => level({ direction })}
            />
          ) : (
            <WeightDots
              value={entry.weight}
              disabled={busy}
              onChange={(weight) => level({ weight })}
            />
          )
        }
        footer={removal.question(entry.termId, entry.name)}
      />
    );
  };
  return <ul className={styles.list}>{entries.map(row)}</ul>;
}

// Until a list arrives: why it did not, else a spinner.
export function LoadState({ error }: { error: string | null }) {
  return error ? (
    <ErrorLine line={error} />
  ) : (
    <div aria-busy="true">
      <Spinner color={Colors.textSecondary} />
    </div>
  );
}
