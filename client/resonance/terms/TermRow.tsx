import { useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IconButton } from '../../foundation/theme/IconButton';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { TermAside, TermName } from './TermName';

export interface TermRowProps {
  name: string;
  count: number;
  note?: string | null;
  aside?: readonly (string | null | false | undefined)[];
  inherited?: boolean;
  busy?: boolean;
  error?: string | null;
  /** Shown when the term has something under it. */
  onChildren?: () => void;
  /** Add shows when given, else remove when given. */
  onAdd?: () => void;
  onRemove?: () => void;
  onSettings: () => void;
  controls?: ReactNode;
  footer?: ReactNode;
}

// One term of a list: its name and facts, its actions (a spinner while its own write runs), then
// its level controls, a footer such as the descendants question, and its error.
export function TermRow({
  name,
  count,
  note,
  aside = [],
  inherited,
  busy = false,
  error,
  onChildren,
  onAdd,
  onRemove,
  onSettings,
  controls,
  footer,
}: TermRowProps) {
  const { t } = useTranslation();
  const actions = useKeptFocus(busy);
  return (
    <li className={[styles.row, inherited && styles.inherited].filter(Boolean).join(' ')}>
      <div className={styles.rowTop}>
        <div className={styles.rowText}>
          <TermName name={name} count={count} note={note} />
          <TermAside parts={aside} />
        </div>
        <div
          ref={actions}
          tabIndex={-1}
          className={[styles.actions, busy && styles.busy].filter(Boolean).join(' ')}
          aria-busy={busy || undefined}
        >
          {busy ? (
            <Spinner color={Colors.textSecondary} />
          ) : (
            <>
              {onChildren && (
                <IconButton
                  icon="children"
                  label={t('app.resonance.terms.showChildren', { name })}
                  onPress={onChildren}
                />
              )}
              {onAdd ? (
                <IconButton
                  icon="plusCircle"
                  label={t('app.resonance.terms.addToList', { name })}
                  onPress={onAdd}
                />
              ) : (
                onRemove && (
                  <IconButton
                    icon="minusCircle"
                    label={t('app.resonance.terms.removeFromList', { name })}
                    onPress={onRemove}
                  />
                )
              )}
              <IconButton
                icon="gear"
                label={t('app.resonance.terms.openTerm', { name })}
                onPress={onSettings}
              />
            </>
          )}
        </div>
      </div>
      {controls}
      {footer}
      <ErrorLine line={error} />
    </li>
  );
}

// The pressed action disappears under the spinner while the write runs; focus then waits on the
// actions' box and goes to the first action once they are back, instead of falling to the page.
function useKeptFocus(busy: boolean) {
  const ref = useRef<HTMLDivElement>(null);
  const inside = useRef(false);
  useEffect(() => {
    const box = ref.current;
    if (!box) return;
    const enter = () => {
      inside.current = true;
    };
    // Focus that leaves for another element has left; focus lost with a removed button has not.
    const leave = (event: FocusEvent) => {
      if (event.relatedTarget) inside.current = false;
    };
    box.addEventListener('focusin', enter);
    box.addEventListener('focusout', leave);
    return () => {
      box.removeEventListener('focusin', enter);
      box.removeEventListener('focusout', leave);
    };
  }, []);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box || !inside.current) return;
    const active = document.activeElement;
    if (busy && (active === document.body || active === null)) box.focus();
    if (!busy && active === box) box.querySelector('button')?.focus();
  }, [busy]);
  return ref;
}
