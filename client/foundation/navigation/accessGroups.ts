// Which screens exist in which state of the session: every route file belongs to one access group.

export type AccessGroup = 'signedIn' | 'signedOut' | 'welcome' | 'open';
export type ActiveGroup = Exclude<AccessGroup, 'open'>;
export type SessionStatus = 'loading' | 'signedOut' | 'signedIn';

const SIGNED_IN_EXACT = new Set([
  'connection/[id]/index',
  'connection/[id]/history',
  'connection/[id]/settings',
  'meet/[id]',
  'introduction/[id]',
  'circle/create',
  'identity/[id]',
]);
const SIGNED_IN_FOLDERS = ['resonance/', 'account/', 'talk/'];
const OPEN_EXCEPTIONS = new Set(['account/roles']);

/** The route file without its groups: "(tabs)/(connect)/index" → "index". */
function withoutGroups(file: string): string {
  return file
    .split('/')
    .filter((segment) => !/^\(.+\)$/.test(segment))
    .join('/');
}

export function accessGroupOf(file: string): AccessGroup {
  if (file.startsWith('(tabs)/')) return 'signedIn';
  const name = withoutGroups(file);
  if (name.startsWith('onboarding/')) return 'signedOut';
  if (name === 'welcome') return 'welcome';
  if (OPEN_EXCEPTIONS.has(name)) return 'open';
  if (SIGNED_IN_EXACT.has(name) || SIGNED_IN_FOLDERS.some((folder) => name.startsWith(folder))) {
    return 'signedIn';
  }
  return 'open';
}

export function activeGroup(status: SessionStatus, showWelcome: boolean): ActiveGroup {
  if (status !== 'signedIn') return 'signedOut';
  return showWelcome ? 'welcome' : 'signedIn';
}

export const FIRST_SCREEN: Record<ActiveGroup, string> = {
  signedIn: '/',
  signedOut: '/onboarding/welcome',
  welcome: '/welcome',
};

export function isAllowed(group: AccessGroup, active: ActiveGroup): boolean {
  return group === 'open' || group === active;
}
