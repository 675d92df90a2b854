import { useEffect, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { fetchTerm } from '../terms/api';
import { titleName } from '../terms/names';

// The names of the terms a screen shows, in the interface language, fetched once per term however
// often it appears. A term whose fetch fails has no name here, so its item falls back to its own.
export function useTermNames(termIds: readonly string[]): ReadonlyMap<string, string> {
  const { token } = useAuth();
  const { locale } = useTranslation();
  const [names, setNames] = useState<ReadonlyMap<string, string>>(new Map());
  const asked = useRef(new Set<string>());
  const wanted = [...new Set(termIds)].join('\n');

  useEffect(() => {
    if (!token || !wanted) return;
    for (const id of wanted.split('\n')) {
      const ask = `${locale}:${id}`;
      if (asked.current.has(ask)) continue;
      asked.current.add(ask);
      fetchTerm(token, id, locale).then(
        (term) => {
          const name = titleName(term.names, locale);
          if (name) setNames((known) => new Map(known).set(id, name));
        },
        () => undefined,
      );
    }
  }, [token, locale, wanted]);

  return names;
}
