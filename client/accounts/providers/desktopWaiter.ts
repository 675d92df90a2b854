// Inside the desktop host a provider sign-in finishes in the system browser, which comes back
// through the "kestrine://auth/callback" deep link. This waits for that link: only one wait at a
// time, ended by the link, by the hand-off's expiry (cancelled) or by cancelBrowserSignIn.
import { DESKTOP_DEEP_LINK_EVENT, type DesktopShell } from '../../shell';
import { utcInstant } from '../../foundation/transport';
import { parseCallback } from './parseCallback';

export const AUTH_CALLBACK_LINK = 'kestrine://auth/callback';
export const CALLBACK_WITHOUT_CODE = 'callback_without_code';
// When the service names no expiry, as long as its hand-offs usually last.
const WAIT_WITHOUT_EXPIRY_MS = 10 * 60_000;

export type WaitOutcome =
  | { kind: 'link'; handoff: string; code: string }
  | { kind: 'failed'; code: string }
  | { kind: 'cancelled' };

let stopCurrent: (() => void) | null = null;

export function cancelBrowserSignIn(): void {
  stopCurrent?.();
}

export function waitForCallback(
  bridge: Pick<DesktopShell, 'takePendingDeepLink'>,
  handoffId: string,
  expiresUtc: string,
): Promise<WaitOutcome> {
  cancelBrowserSignIn();
  return new Promise<WaitOutcome>((resolve) => {
    const finish = (outcome: WaitOutcome) => {
      window.removeEventListener(DESKTOP_DEEP_LINK_EVENT, onEvent);
      window.clearTimeout(timer);
      if (stopCurrent === stop) stopCurrent = null;
      resolve(outcome);
    };
    const stop = () => finish({ kind: 'cancelled' });
    const consider = (link: unknown) => {
      if (typeof link !== 'string' || !link.startsWith(AUTH_CALLBACK_LINK)) return;
      const { handoff, code, error } = parseCallback(link);
      if (handoff !== null && handoff !== handoffId) return;
      if (error) finish({ kind: 'failed', code: error });
      else if (!code) finish({ kind: 'failed', code: CALLBACK_WITHOUT_CODE });
      else finish({ kind: 'link', handoff: handoff ?? handoffId, code });
    };
    const onEvent = (event: Event) => consider((event as CustomEvent<unknown>).detail);
    const expiresAt = Date.parse(utcInstant(expiresUtc));
    const timer = window.setTimeout(
      stop,
      Number.isFinite(expiresAt) ? expiresAt - Date.now() : WAIT_WITHOUT_EXPIRY_MS,
    );

    stopCurrent = stop;
    window.addEventListener(DESKTOP_DEEP_LINK_EVENT, onEvent);
    bridge.takePendingDeepLink?.().then(consider, () => undefined);
  });
}
