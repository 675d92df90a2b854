import type { FormEvent } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { Icon } from '../../foundation/theme/icons';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import type { TermSummary } from './records';
import { TermName } from './TermName';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import type { TermSearch } from './useTermSearch';

interface TermSearchBoxProps {
  search: TermSearch;
  placeholder: string;
  /** The suggestions to offer: the search's, less those already taken. */
  candidates: readonly TermSummary[];
  disabled: boolean;
  onPick: (term: TermSummary) => void;
  /** Offered, and run on Enter, only when the query may become a new term. */
  onCreate?: () => void;
  busyId?: string | null;
  errorFor?: (termId: string) => string | null;
  autoFocus?: boolean;
}

// The search field with its suggestions and create option, shared by the editor and the picker.
export function TermSearchBox({
  search,
  placeholder,
  candidates,
  disabled,
  onPick,
  onCreate,
  busyId,
  errorFor,
  autoFocus,
}: TermSearchBoxProps) {
  const { t } = useTranslation();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!disabled) onCreate?.();
  };
  const showCreate = onCreate && (search.canCreate || search.creating);
  const nothing = search.answered && !search.loading && search.suggestions.length === 0;

  return (
    <div className={styles.section}>
      <form role="search" onSubmit={submit} className={styles.searchForm}>
        <KSField
          inline
          aria-label={placeholder}
          placeholder={placeholder}
          value={search.query}
          autoCapitalize="none"
          autoCorrect="off"
          spellCheck={false}
          autoComplete="off"
          autoFocus={autoFocus}
          onChange={(event) => search.setQuery(event.target.value)}
        />
        {search.loading && (
          <span className={styles.searching} aria-hidden="true">
            <Spinner color={Colors.textSecondary} />
          </span>
        )}
      </form>
      {candidates.length > 0 && (
        <ul className={styles.list}>
          {candidates.map((term) => (
            <li key={term.id}>
              <button
                type="button"
                className={styles.suggestion}
                disabled={disabled}
                aria-busy={busyId === term.id || undefined}
                onClick={() => onPick(term)}
              >
                <span className={styles.grow}>
                  <TermName name={term.name} count={term.memberCount} />
                  {term.englishName !== term.name && (
                    <KSText variant="caption" tone="secondary">
                      {term.englishName}
                    </KSText>
                  )}
                </span>
                {busyId === term.id ? (
                  <Spinner color={Colors.textSecondary} />
                ) : (
                  <Icon name="plusCircle" size={22} />
                )}
              </button>
              <ErrorLine line={errorFor?.(term.id)} />
            </li>
          ))}
        </ul>
      )}
      <div role="status">
        {nothing && <KSText tone="secondary">{t('app.resonance.terms.nothingFits')}</KSText>}
      </div>
      {showCreate && (
        <button type="button" className={styles.suggestion} disabled={disabled} onClick={onCreate}>
          <span className={styles.grow}>
            <KSText variant="bodyStrong" tone="link">
              {t('app.resonance.terms.create', { name: search.trimmed })}
            </KSText>
          </span>
          {search.creating ? <Spinner color={Colors.link} /> : <Icon name="plusCircle" size={22} />}
        </button>
      )}
    </div>
  );
}
