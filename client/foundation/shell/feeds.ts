import { useSyncExternalStore } from 'react';
import { getOfflineSnapshot, subscribeOffline } from '../transport';
import { useDesktopDeepLink } from '../../shell';
import { useOptionalIdentity } from '../../resonance/identity/IdentityProvider';
import { callSupportKey } from '../../talk/callSupport';
import { usePresenceSummaryLine } from '../../nearby/usePresenceSummaryLine';
import type { JoinFeeds } from './joinWatchers';

// What the tab shell and the home screen read from subsystems that arrive later. Each hook answers
// "nothing yet" until its owner feeds it; the shell's logic around them is already real.

export interface UnreadCounts {
  total: number;
  realLife: number;
}

export const useUnreadCounts = (): UnreadCounts => ({ total: 0, realLife: 0 });
/** The identity tab's dot: the account still needs an email address and a password. */
export const useIdentityNeedsSetup = (): boolean => useOptionalIdentity()?.needsSetup ?? false;
/** The identity the member acts as, whose picture the identity tab shows. */
export const useSelectedIdentityName = (): string | null =>
  useOptionalIdentity()?.selected?.name ?? null;
export const useBondLow = (): boolean => false;
/** The transport's offline flag: true while the service cannot be reached. */
export const useStoreOffline = (): boolean =>
  useSyncExternalStore(subscribeOffline, getOfflineSnapshot);
/** The translation key of why voice and video cannot run in this web view, or null. */
export const useCallsUnavailableReason = (): string | null => callSupportKey();
/** The Connect tab's presence line, translated, with its tone. */
export const usePresenceSummary = usePresenceSummaryLine;

export const useJoinFeeds = (): JoinFeeds => ({
  deepLink: useDesktopDeepLink(),
  startToken: null,
  loadPendingToken: async () => null,
  joiningCircle: null,
  claimJoinPresentation: () => true,
});
