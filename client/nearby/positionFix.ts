// One position for a presence report: the current one at balanced accuracy, else the last known one
// if it is recent enough, else none. Never waits much longer than FIX_WAIT_MS.
import type { Coordinates } from './records';

export const FIX_WAIT_MS = 15_000;
export const LAST_KNOWN_MAX_AGE_MS = 600_000;
// Reading the engine's cached position answers at once; this only covers an engine that does not.
export const LAST_KNOWN_WAIT_MS = 1_000;

const PERMISSION_DENIED = 1;

export type FixOutcome =
  | { kind: 'fix'; fix: Coordinates }
  | { kind: 'denied' }
  | { kind: 'unsupported' }
  | { kind: 'none' };

type Attempt = { kind: 'fix'; fix: Coordinates } | { kind: 'denied' } | { kind: 'failed' };

// The engine's own time-out only starts once permission is granted, so a prompt nobody answers
// would leave the call waiting for ever; our own guard ends the wait either way.
function attempt(
  geolocation: Geolocation,
  options: PositionOptions,
  guardMs: number,
): Promise<Attempt> {
  return new Promise((resolve) => {
    let settled = false;
    const settle = (result: Attempt) => {
      if (settled) return;
      settled = true;
      clearTimeout(guard);
      resolve(result);
    };
    const guard = setTimeout(() => settle({ kind: 'failed' }), guardMs);
    try {
      geolocation.getCurrentPosition(
        ({ coords }) =>
          settle({
            kind: 'fix',
            fix: {
              latitude: coords.latitude,
              longitude: coords.longitude,
              accuracyMeters: Number.isFinite(coords.accuracy) ? coords.accuracy : null,
            },
          }),
        (error) =>
          settle(error.code === PERMISSION_DENIED ? { kind: 'denied' } : { kind: 'failed' }),
        options,
      );
    } catch {
      settle({ kind: 'failed' });
    }
  });
}

export async function takePositionFix(
  geolocation: Geolocation | undefined = globalThis.navigator?.geolocation,
): Promise<FixOutcome> {
  if (!geolocation) return { kind: 'unsupported' };
  const current = await attempt(
    geolocation,
    { enableHighAccuracy: false, timeout: FIX_WAIT_MS },
    FIX_WAIT_MS,
  );
  if (current.kind !== 'failed') return current;
  const lastKnown = await attempt(
    geolocation,
    { enableHighAccuracy: false, maximumAge: LAST_KNOWN_MAX_AGE_MS, timeout: 0 },
    LAST_KNOWN_WAIT_MS,
  );
  return lastKnown.kind === 'failed' ? { kind: 'none' } : lastKnown;
}
