// The outside sign-in providers this client knows: their order, labels, button colours and wording.
export type Wording = 'continueWith' | 'signInWith';

export interface AuthProvider {
  id: string;
  label: string;
  background: string;
  border: string | null;
  text: string;
  wording: Wording;
  squareCorners?: boolean;
}

export const AUTH_PROVIDERS: readonly AuthProvider[] = [
  {
    id: 'Apple',
    label: 'Apple',
    background: '#FFFFFF',
    border: null,
    text: '#000000',
    wording: 'continueWith',
  },
  {
    id: 'Google',
    label: 'Google',
    background: '#131314',
    border: '#8E918F',
    text: '#E3E3E3',
    wording: 'continueWith',
  },
  {
    id: 'Microsoft',
    label: 'Microsoft',
    background: '#2F2F2F',
    border: null,
    text: '#FFFFFF',
    wording: 'signInWith',
    squareCorners: true,
  },
  {
    id: 'Facebook',
    label: 'Facebook',
    // Facebook's blue, a shade deeper: white reads at only 4.2:1 on #1877F2 itself.
    background: '#1772E9',
    border: null,
    text: '#FFFFFF',
    wording: 'continueWith',
  },
  {
    id: 'Twitter',
    label: 'X',
    background: '#000000',
    border: '#3A3A3A',
    text: '#FFFFFF',
    wording: 'continueWith',
  },
  {
    id: 'Steam',
    label: 'Steam',
    background: '#171A21',
    border: null,
    text: '#FFFFFF',
    wording: 'continueWith',
  },
  {
    id: 'Spotify',
    label: 'Spotify',
    background: '#000000',
    border: '#3A3A3A',
    text: '#FFFFFF',
    wording: 'continueWith',
  },
];

const UNKNOWN_LOOK = {
  background: '#150A28',
  border: 'rgba(185, 168, 216, 0.32)',
  text: '#F2ECFA',
};

export function authProvider(id: string): AuthProvider {
  return (
    AUTH_PROVIDERS.find((provider) => provider.id === id) ?? {
      id,
      label: id,
      ...UNKNOWN_LOOK,
      wording: 'continueWith',
    }
  );
}

export function providerLabel(id: string): string {
  return authProvider(id).label;
}

// The known providers in the table's order, then any the service names that this client does not
// know, in the service's order.
export function inTableOrder(ids: readonly string[]): string[] {
  const known = AUTH_PROVIDERS.map((p) => p.id).filter((id) => ids.includes(id));
  const unknown = ids.filter((id, i) => !known.includes(id) && ids.indexOf(id) === i);
  return [...known, ...unknown];
}

interface PlatformNavigator {
  userAgent?: string;
  platform?: string;
  userAgentData?: { platform?: string };
}

// Apple systems offer Apple and Android offers Google first; Windows and Linux have no default.
export function platformDefaultProvider(
  nav: PlatformNavigator | undefined = typeof navigator === 'undefined' ? undefined : navigator,
): string | null {
  const text = [nav?.userAgentData?.platform, nav?.platform, nav?.userAgent]
    .filter(Boolean)
    .join(' ')
    .toLowerCase();
  if (text.includes('android')) return 'Google';
  if (/mac|iphone|ipad|ipod|ios/.test(text)) return 'Apple';
  return null;
}

export function otherProviders(
  offered: readonly string[],
  defaultProvider: string | null,
): string[] {
  return offered.filter((id) => id !== defaultProvider);
}
