import { useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { errorLine } from '../../foundation/transport';
import { fetchResonances } from './api';
import type { Resonance } from './records';

export interface ResonancePages {
  items: Resonance[] | null; // null until the first page arrives
  hasMore: boolean;
  loadingMore: boolean;
  error: string | null;
  loadMore(): void;
}

// The member's open resonances, page by page. The first page loads each time the screen gains
// focus and on Refresh, replacing the list; a further page that was asked for before the list
// was replaced belongs to the old list and is dropped.
export function useResonancePages(): ResonancePages {
  const { t } = useTranslation();
  const { token } = useAuth();
  const [items, setItems] = useState<Resonance[] | null>(null);
  const [cursor, setCursor] = useState<string | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const generation = useRef(0);
  const moreRunning = useRef(false);

  function load(after: string | null) {
    if (!token) return;
    const mine = after ? generation.current : ++generation.current;
    if (!after) {
      // The cursor belongs to the list being replaced.
      setCursor(null);
      endMore();
    }
    fetchResonances(token, after ? { after } : {}).then(
      (page) => {
        if (generation.current !== mine) return;
        setError(null);
        setItems((shown) => {
          if (!after || !shown) return page.items;
          const known = new Set(shown.map((item) => item.id));
          return [...shown, ...page.items.filter((item) => !known.has(item.id))];
        });
        setCursor(page.nextCursor);
        if (after) endMore();
      },
      (failure: unknown) => {
        if (generation.current !== mine) return;
        setError(errorLine(failure, t));
        if (after) endMore();
      },
    );
  }

  function endMore() {
    moreRunning.current = false;
    setLoadingMore(false);
  }

  useScreenFocus(() => load(null));

  return {
    items,
    hasMore: cursor !== null,
    loadingMore,
    error,
    loadMore() {
      if (!cursor || moreRunning.current) return;
      moreRunning.current = true;
      setLoadingMore(true);
      load(cursor);
    },
  };
}
