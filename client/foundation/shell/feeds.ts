import type { JoinFeeds } from './joinWatchers';

// What the tab shell and the home screen read from subsystems that arrive later. Each hook answers
// "nothing yet" until its owner feeds it; the shell's logic around them is already real.

export interface UnreadCounts {
  total: number;
  realLife: number;
}

export type PresenceTone = 'accent' | 'hero' | 'secondary';

export const useUnreadCounts = (): UnreadCounts => ({ total: 0, realLife: 0 });
export const useIdentityNeedsSetup = (): boolean => false;
export const useBondLow = (): boolean => false;
export const useStoreOffline = (): boolean => false;
export const useCallsUnavailableReason = (): string | null => null;
export const usePresenceSummary = (): { line: string; tone: PresenceTone } | null => null;

export const useJoinFeeds = (): JoinFeeds => ({
  deepLink: null,
  startToken: null,
  loadPendingToken: async () => null,
  joiningCircle: null,
  claimJoinPresentation: () => true,
});
