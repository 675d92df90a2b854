import { useCallback, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useFocusLoad } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { errorLine } from '../../foundation/transport';
import { fetchTerm } from './api';
import type { Term } from './records';

interface Held {
  id: string;
  term: Term | null;
  error: unknown;
}

export interface TermValue {
  term: Term | null; // null until loaded
  error: string | null; // the line of the last failed load
  replace(term: Term): void; // a change's answer
  reload(): void;
}

// The term a screen shows, fetched with the interface language whenever the screen gains focus
// and whenever the id changes: the router keeps the screen mounted from one term to the next.
// A term already shown stays when a later load fails, with the failure beside it.
export function useTerm(id: string): TermValue {
  const { token } = useAuth();
  const { locale, t } = useTranslation();
  const [held, setHeld] = useState<Held | null>(null);
  const latest = useRef(0);

  const load = useCallback(() => {
    if (!token) return;
    const call = ++latest.current;
    fetchTerm(token, id, locale).then(
      (term) => call === latest.current && setHeld({ id, term, error: null }),
      (error: unknown) =>
        call === latest.current &&
        setHeld((before) => ({ id, term: before?.id === id ? before.term : null, error })),
    );
  }, [token, id, locale]);
  useFocusLoad(load);

  const current = held?.id === id ? held : null;
  return {
    term: current?.term ?? null,
    error: current?.error ? errorLine(current.error, t) : null,
    replace: (term) => {
      latest.current += 1; // a load still running would put back the term as it was
      setHeld({ id, term, error: null });
    },
    reload: load,
  };
}
