import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { errorLine } from '../foundation/transport';
import { useCircles } from './CirclesProvider';
import type { CircleMember } from './records';

export interface MemberPages {
  items: CircleMember[] | null; // null until the first page arrives
  hasMore: boolean;
  loadingMore: boolean;
  error: string | null;
  reload(): void;
  loadMore(): void;
  replace(member: CircleMember): void;
  drop(playerId: string): void;
}

// The members of a circle in pages of 50, while the player is one of them. Only the latest
// reload's pages count; a page that repeats a member adds only the new ones.
export function useMemberPages(circleId: string, enabled: boolean): MemberPages {
  const { t } = useTranslation();
  const { members } = useCircles();
  const fetchPage = useRef(members);
  useEffect(() => {
    fetchPage.current = members;
  });
  const [items, setItems] = useState<CircleMember[] | null>(null);
  const [cursor, setCursor] = useState<string | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const generation = useRef(0);

  const load = useCallback(
    (after: string | null) => {
      const mine = after ? generation.current : ++generation.current;
      Promise.resolve()
        .then(() => fetchPage.current(circleId, after))
        .then(
          (page) => {
            if (generation.current !== mine) return;
            setError(null);
            setItems((shown) => {
              if (!after || !shown) return page.items;
              const known = new Set(shown.map((member) => member.playerId));
              return [...shown, ...page.items.filter((member) => !known.has(member.playerId))];
            });
            setCursor(page.nextCursor);
          },
          (failure: unknown) => {
            if (generation.current === mine) setError(errorLine(failure, t));
          },
        )
        .finally(() => after && setLoadingMore(false));
    },
    [circleId, t],
  );

  useEffect(() => {
    if (enabled) load(null);
  }, [enabled, load]);

  return {
    items,
    hasMore: cursor !== null,
    loadingMore,
    error,
    reload: () => load(null),
    loadMore: () => {
      if (!cursor || loadingMore) return;
      setLoadingMore(true);
      load(cursor);
    },
    replace: (member) =>
      setItems(
        (shown) =>
          shown?.map((each) => (each.playerId === member.playerId ? member : each)) ?? null,
      ),
    drop: (playerId) =>
      setItems((shown) => shown?.filter((member) => member.playerId !== playerId) ?? null),
  };
}
