import type { ReactNode } from 'react';
import { IdentityTabIcon } from '../../resonance/identity/IdentityTabIcon';
import { CirclesIcon, ConnectIcon, ConnectionsIcon, ResonanceIcon } from './TabIcons';

export type TabKey = 'connect' | 'connections' | 'resonance' | 'circles' | 'identity';

export interface TabDefinition {
  key: TabKey;
  address: string;
  labelKey: string;
  icon: (tint: string) => ReactNode;
}

export const TABS: readonly TabDefinition[] = [
  { key: 'connect', address: '/', labelKey: 'app.tabs.connect', icon: () => <ConnectIcon /> },
  {
    key: 'connections',
    address: '/connections',
    labelKey: 'app.tabs.connections',
    icon: (tint) => <ConnectionsIcon tint={tint} />,
  },
  {
    key: 'resonance',
    address: '/resonance',
    labelKey: 'app.tabs.resonance',
    icon: () => <ResonanceIcon />,
  },
  {
    key: 'circles',
    address: '/circles',
    labelKey: 'app.tabs.circles',
    icon: (tint) => <CirclesIcon tint={tint} />,
  },
  {
    key: 'identity',
    address: '/identity',
    labelKey: 'app.tabs.identity',
    icon: (tint) => <IdentityTabIcon tint={tint} />,
  },
];

/** The tab an address belongs to: the Connect tab's stack holds "/" and "/notifications". */
export function tabOf(pathname: string): TabKey {
  const match = TABS.find((tab) => tab.address !== '/' && pathname === tab.address);
  return match?.key ?? 'connect';
}
