// For tests: a stand-in for the engine's geolocation. Each call for the current position waits
// until the test answers it; a call for the last known position (time-out 0) is answered at once
// from the cached position, when there is one no older than the call allows, as the engine does.
import type { Coordinates } from './records';

export interface AskedFix {
  options: PositionOptions;
  succeed(at: Coordinates): void;
  fail(code: 1 | 2 | 3): void;
}

export interface FakeGeolocation {
  geolocation: Geolocation;
  asked: AskedFix[];
  cache(at: Coordinates | null, ageMs?: number): void;
}

const positionAt = ({ latitude, longitude, accuracyMeters }: Coordinates) =>
  ({
    coords: { latitude, longitude, accuracy: accuracyMeters ?? NaN },
    timestamp: Date.now(),
  }) as GeolocationPosition;

const positionError = (code: number) =>
  ({
    code,
    message: `error ${code}`,
    PERMISSION_DENIED: 1,
    POSITION_UNAVAILABLE: 2,
    TIMEOUT: 3,
  }) as GeolocationPositionError;

export function fakeGeolocation(): FakeGeolocation {
  const asked: AskedFix[] = [];
  let cached: { at: Coordinates; ageMs: number } | null = null;
  const geolocation = {
    getCurrentPosition(
      success: PositionCallback,
      failure?: PositionErrorCallback | null,
      options: PositionOptions = {},
    ) {
      const call: AskedFix = {
        options,
        succeed: (at) => success(positionAt(at)),
        fail: (code) => failure?.(positionError(code)),
      };
      asked.push(call);
      if (options.timeout === 0) {
        queueMicrotask(() => {
          if (cached && cached.ageMs <= (options.maximumAge ?? 0)) call.succeed(cached.at);
          else call.fail(3);
        });
      }
    },
  } as unknown as Geolocation;
  return {
    geolocation,
    asked,
    cache(at, ageMs = 0) {
      cached = at ? { at, ageMs } : null;
    },
  };
}
