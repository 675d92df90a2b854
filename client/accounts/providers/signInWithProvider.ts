// A sign-in with an outside provider, from the start call to an account to adopt. In a plain
// browser the whole page goes to the provider and the flow continues at /auth/callback; inside
// the desktop host the system browser opens and the deep link brings the code back.
import { desktopShell, openInBrowserUntilBack } from '../../shell';
import { completeWebSignIn, startWebSignIn, type WebSignInAccount } from '../api';
import { signInDeviceReport } from '../signInDeviceReport';
import { waitForCallback } from './desktopWaiter';
import { isFollowableUrl } from '../../foundation/transport/followableUrl';

export const LINK_RETURN_KEY = 'ks-auth-link-return';
export const UNSAFE_ADDRESS = 'unsafe_address';

export type ProviderOutcome =
  | { kind: 'account'; account: WebSignInAccount }
  | { kind: 'failed'; code: string }
  | { kind: 'cancelled' };

export interface ProviderSignInOptions {
  locale: string;
  token?: string | null;
  returnTo?: string | null;
  onWaitingForBrowser?: () => void;
}

export async function signInWithProvider(
  provider: string,
  { locale, token = null, returnTo = null, onWaitingForBrowser }: ProviderSignInOptions,
): Promise<ProviderOutcome> {
  const bridge = desktopShell();
  const started = await startWebSignIn(
    { ...signInDeviceReport(locale), provider, platform: bridge ? 'desktop' : 'web' },
    token,
  );
  if (!isFollowableUrl(started.url)) return { kind: 'failed', code: UNSAFE_ADDRESS };

  if (!bridge) {
    rememberLinkReturn(token ? returnTo : null);
    window.location.assign(started.url);
    // The page is leaving; nothing more happens here.
    return new Promise<ProviderOutcome>(() => undefined);
  }

  const waiting = waitForCallback(bridge, started.handoffId, started.expiresUtc);
  void openInBrowserUntilBack(bridge, started.url);
  onWaitingForBrowser?.();
  const outcome = await waiting;
  if (outcome.kind !== 'link') return outcome;
  return { kind: 'account', account: await completeWebSignIn(outcome.handoff, outcome.code) };
}

function rememberLinkReturn(returnTo: string | null): void {
  try {
    if (returnTo) sessionStorage.setItem(LINK_RETURN_KEY, returnTo);
    else sessionStorage.removeItem(LINK_RETURN_KEY);
  } catch {
    // Without session storage a link simply returns to the start.
  }
}

// Read once: the stored return path is removed as it is read.
export function takeLinkReturn(): string | null {
  try {
    const path = sessionStorage.getItem(LINK_RETURN_KEY);
    sessionStorage.removeItem(LINK_RETURN_KEY);
    return path;
  } catch {
    return null;
  }
}
