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
