import { useEffect, useRef } from 'react';

// The three sources of join links the tab shell watches, and what it does with each.

export interface DeepLinkDelivery {
  token: string;
  seq: number;
}

export interface JoinFeeds {
  /** The latest desktop deep link that named a join token; each delivery has a new seq. */
  deepLink: DeepLinkDelivery | null;
  /** The join token of the client's start address. */
  startToken: string | null;
  /** The pending join link kept in storage, when the start address had none. */
  loadPendingToken: () => Promise<string | null>;
  /** A circle named by the start address. */
  joiningCircle: string | null;
  /** True when this presentation of the token is the one that should open the join screen. */
  claimJoinPresentation: (token: string) => boolean;
}

export const joinAddress = (token: string) => `/join/${encodeURIComponent(token)}`;
export const circleAddress = (id: string) => `/circle/${encodeURIComponent(id)}`;

export function useJoinLinkWatchers(feeds: JoinFeeds, open: (address: string) => void) {
  const { deepLink, startToken, joiningCircle } = feeds;
  const lastSeq = useRef(0);
  const openedCircles = useRef(new Set<string>());
  const latest = useRef({ feeds, open });
  useEffect(() => {
    latest.current = { feeds, open };
  });

  useEffect(() => {
    if (!deepLink || deepLink.seq <= lastSeq.current) return;
    lastSeq.current = deepLink.seq;
    const { feeds: current, open: go } = latest.current;
    current.claimJoinPresentation(deepLink.token);
    go(joinAddress(deepLink.token));
  }, [deepLink]);

  useEffect(() => {
    let cancelled = false;
    const { feeds: current } = latest.current;
    const find = startToken ? Promise.resolve(startToken) : current.loadPendingToken();
    find
      .then((token) => {
        if (cancelled || !token || !latest.current.feeds.claimJoinPresentation(token)) return;
        latest.current.open(joinAddress(token));
      })
      .catch(() => undefined);
    return () => {
      cancelled = true;
    };
  }, [startToken]);

  useEffect(() => {
    if (!joiningCircle || openedCircles.current.has(joiningCircle)) return;
    openedCircles.current.add(joiningCircle);
    latest.current.open(circleAddress(joiningCircle));
  }, [joiningCircle]);
}
