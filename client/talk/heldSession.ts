// Which talk session a conversation screen holds, and what it tells the service about it apart from
// the answers: the talk seconds, which never go down within one session and start at 0 for the
// next, and the leaving when the screen closes.
import { useCallback, useRef, useState } from 'react';
import { leaveTalk, talkAway, type TalkTarget } from './api';

export function useHeldSession(talkSecondsOf: (sessionId: string) => number) {
  const held = useRef<string | null>(null);
  const seconds = useRef(0);
  const [heldId, setHeldId] = useState<string | null>(null);

  const hold = useCallback((id: string | null) => {
    if (id !== held.current || id === null) seconds.current = 0;
    held.current = id;
    setHeldId(id);
  }, []);

  const talkSeconds = useCallback(
    (id: string) => {
      seconds.current = Math.max(seconds.current, talkSecondsOf(id));
      return seconds.current;
    },
    [talkSecondsOf],
  );

  const heldNow = useCallback(() => held.current, []);

  return { heldId, heldNow, hold, talkSeconds };
}

// A call running for the held session goes on after the screen, and the live call reports the
// leaving when it ends; without a session the member only looked in on the target.
export function reportLeaving(
  token: string,
  target: TalkTarget,
  heldId: string | null,
  liveSessionId: string | null,
  gameSessionId: string | null,
): void {
  if (heldId && heldId === liveSessionId) return;
  const leaving = heldId
    ? leaveTalk(token, heldId, gameSessionId)
    : talkAway(token, target, gameSessionId);
  leaving.catch(() => undefined);
}
