import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useFocusLoad } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { ApiError, errorLine } from '../../foundation/transport';
import { fetchEngineReading } from './api';
import { cachedReading, localDay, readingCacheKey, rememberReading } from './readingCache';
import type { Reading } from './records';

export interface EngineReadingValue {
  reading: Reading | null;
  loading: boolean;
  error: string | null; // the error line
  notFound: boolean; // the service has no reading for this engine
  reload(): void;
}

// What is shown belongs to one player, engine and day (`tag`); nothing of another shows.
interface Shown {
  tag: string;
  reading: Reading | null;
  loading: boolean;
  failure: { error: unknown } | null;
  notFound: boolean;
}

const isNotFound = (error: unknown) =>
  error instanceof ApiError && (error.code === 'reading_not_found' || error.status === 404);

// The reading of the day for one engine. Each time the screen gains focus the cached "ready"
// reading is used, else it is fetched; "resolving" and "unavailable" are never cached, so the
// reading shows as soon as the service has located the place or the time was added.
export function useEngineReading(engineKey: string): EngineReadingValue {
  const { token, playerId } = useAuth();
  const { t } = useTranslation();
  const [day] = useState(() => localDay(new Date()));
  const tag = readingCacheKey(playerId ?? '', engineKey, day);
  const [shown, setShown] = useState<Shown | null>(null);
  const running = useRef<AbortController | null>(null);

  useEffect(() => () => running.current?.abort(), []);

  const fetchReading = useCallback(() => {
    running.current?.abort();
    if (!token) return;
    const controller = new AbortController();
    running.current = controller;
    setShown((current) => ({
      tag,
      reading: current?.tag === tag ? current.reading : null,
      loading: true,
      failure: null,
      notFound: false,
    }));
    fetchEngineReading(token, engineKey, { signal: controller.signal }).then(
      (reading) => {
        if (controller.signal.aborted) return;
        rememberReading(tag, reading);
        setShown({ tag, reading, loading: false, failure: null, notFound: false });
      },
      (error: unknown) => {
        if (controller.signal.aborted) return;
        const notFound = isNotFound(error);
        setShown((current) => ({
          tag,
          reading: notFound || current?.tag !== tag ? null : current.reading,
          loading: false,
          failure: notFound ? null : { error },
          notFound,
        }));
      },
    );
  }, [token, engineKey, tag]);

  const load = useCallback(() => {
    const cached = cachedReading(tag);
    if (!cached) return fetchReading();
    running.current?.abort();
    setShown({ tag, reading: cached, loading: false, failure: null, notFound: false });
  }, [tag, fetchReading]);

  useFocusLoad(load);

  const mine = shown?.tag === tag ? shown : null;
  return {
    reading: mine?.reading ?? null,
    loading: mine?.loading ?? false,
    error: mine?.failure ? errorLine(mine.failure.error, t) : null,
    notFound: mine?.notFound ?? false,
    reload: fetchReading,
  };
}
