import { useRef, useState } from 'react';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../foundation/navigation/useScreenFocus';
import { errorLine } from '../foundation/transport';

export interface Loaded<T> {
  data: T | null;
  error: string | null;
  /** Puts a save's answer in place; a load still running can no longer overwrite it. */
  replace(data: T): void;
}

// What a connection sub-screen shows, loaded each time the screen gains focus. Only the latest
// load's answer counts; a failure becomes the member's error line.
export function useLoaded<T>(fetch: () => Promise<T>): Loaded<T> {
  const { t } = useTranslation();
  const [data, setData] = useState<T | null>(null);
  const [error, setError] = useState<string | null>(null);
  const latest = useRef(0);
  useScreenFocus(() => {
    const mine = ++latest.current;
    Promise.resolve()
      .then(fetch)
      .then(
        (value) => {
          if (latest.current !== mine) return;
          setData(value);
          setError(null);
        },
        (failure: unknown) => {
          if (latest.current === mine) setError(errorLine(failure, t));
        },
      );
  });
  return {
    data,
    error,
    replace(value) {
      latest.current++;
      setData(value);
    },
  };
}

// The id from the address bar as one path segment. The router decodes "%2F", and an id holding
// "/" names no connection, so it fails like a missing one instead of reaching another address.
export function connectionId(id: string): string {
  if (id.includes('/')) throw new Error('Not a connection id');
  return id;
}
