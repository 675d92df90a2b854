// Counts the member's own speaking in the live call: half a second for every look that finds them
// speaking. It starts from zero for every join, so the store's `base` carries earlier joins.
import { useEffect } from 'react';
import type { LiveCall } from './liveCall';

export const METER_TICK_MS = 500;

export function useTalkMeter(live: LiveCall | null, report: (seconds: number) => void) {
  const call = live?.call;
  const joinedAt = live?.joinedAt;
  useEffect(() => {
    if (!call || joinedAt === undefined) return;
    let halves = 0;
    const timer = setInterval(() => {
      if (!call.localParticipant?.speaking) return;
      halves += 1;
      report(Math.floor(halves / 2));
    }, METER_TICK_MS);
    return () => clearInterval(timer);
  }, [call, joinedAt, report]);
}
