// Background presence: a platform task that receives batches of location updates while the app is
// closed. The desktop has no background location, so collection never runs here; the batch handler
// is kept for hosts that can deliver updates and reports with the stored session alone.
import { loadSession } from '../foundation/session/session';
import { reportPresence } from './api';
import type { Coordinates } from './records';

export const PRESENCE_TASK = 'ks-presence';

export interface BackgroundLocation {
  // Resolves whether collection runs.
  start(task: string): Promise<boolean>;
  stop(task: string): Promise<void>;
}

export const desktopBackgroundLocation: BackgroundLocation = {
  start: async () => false,
  stop: async () => {},
};

export interface BatchDeps {
  readToken(): Promise<string | null>;
  report: typeof reportPresence;
}

const storedSession: BatchDeps = {
  readToken: async () => (await loadSession())?.token ?? null,
  report: reportPresence,
};

// Runs outside any screen, so nobody could be told of a failure: it ends silently.
export async function handlePresenceBatch(
  locations: readonly Coordinates[],
  deps: BatchDeps = storedSession,
): Promise<void> {
  const last = locations.at(-1);
  if (!last) return;
  try {
    const token = await deps.readToken();
    if (!token) return;
    await deps.report(token, { ...last, source: 'Phone', reason: 'background' });
  } catch {
    // nothing to do until the next batch
  }
}
