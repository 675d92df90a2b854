import { KSLink } from '../../foundation/theme/KSLink';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { TermKind, TermSummary } from './records';
import { TermSearchBox } from './TermSearchBox';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { useTermSearch } from './useTermSearch';

interface TermPickerProps {
  kind: TermKind;
  locale: string;
  token: string | null;
  placeholder: string;
  exclude: ReadonlySet<string>;
  busy: boolean;
  error: string | null;
  onPick: (term: TermSummary) => void;
  onCreate?: (name: string) => Promise<unknown>;
  onCancel: () => void;
}

// Finds one term (or creates it, where the caller allows) for a term screen's action.
export function TermPicker({
  kind,
  locale,
  token,
  placeholder,
  exclude,
  busy,
  error,
  onPick,
  onCreate,
  onCancel,
}: TermPickerProps) {
  const { t } = useTranslation();
  const search = useTermSearch(kind, locale, token);
  const disabled = busy || search.creating;
  return (
    <div className={styles.section}>
      <TermSearchBox
        search={search}
        placeholder={placeholder}
        candidates={search.suggestions.filter((term) => !exclude.has(term.id))}
        disabled={disabled}
        onPick={onPick}
        onCreate={onCreate && (() => void search.create(onCreate))}
        autoFocus
      />
      {busy && (
        <div aria-busy="true">
          <Spinner color={Colors.textSecondary} />
        </div>
      )}
      <ErrorLine line={error} />
      <KSLink label={t('app.resonance.terms.cancel')} disabled={disabled} onPress={onCancel} />
    </div>
  );
}
