// The connection screens' addresses, built from an id that may have come from the address bar.
import { screenAddress } from '../foundation/navigation/screenAddress';

export const CONNECTIONS_TAB = '/connections';

type ConnectionScreen = '' | '/settings' | '/history' | '/identity';

// The id as one service path segment. The router decodes "%2F", and an id holding "/" names no
// connection, so it fails like a missing one instead of reaching another address.
export function connectionId(id: string): string {
  if (id.includes('/')) throw new Error('Not a connection id');
  return id;
}

// An id no address can carry ("", "." or "..") leads back to the tab, so a screen reached with
// one still shows its load error instead of failing as it draws its links.
export function connectionAddress(id: string, screen: ConnectionScreen = ''): string {
  try {
    return screenAddress(`/connection/[id]${screen}`, { id: connectionId(id) });
  } catch {
    return CONNECTIONS_TAB;
  }
}
