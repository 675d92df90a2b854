// What the gates need once at start: the standing remembered from the last run, the transport's
// reports of every call with a token, and the service's build from the start-up ping.
import { OFFLINE_DEMO, setStandingReporter } from '../transport';
import { pingService } from './api';
import { noteBackendBuild } from './compatibility';
import { hydrateStanding, standingTracker } from './standing';

export function startGates(): void {
  setStandingReporter(standingTracker);
  hydrateStanding();
}

// Nothing waits for this and nothing of it is shown: a failure leaves the gates as they are.
export async function announceDevice(getDeviceId: () => Promise<string>): Promise<void> {
  if (OFFLINE_DEMO) return;
  try {
    noteBackendBuild(await pingService(await getDeviceId()));
  } catch {
    // Offline or an older service: the next report of its build will do.
  }
}
