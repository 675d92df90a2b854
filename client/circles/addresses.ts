// The circle screens' addresses, built from an id that may have come from the address bar.
import { screenAddress } from '../foundation/navigation/screenAddress';

export const CIRCLES_TAB = '/circles';

// An id no address can carry ("", "." or "..") leads back to the tab, so a screen reached with
// one still shows its load error instead of failing as it draws its links.
export function circleAddress(id: string): string {
  try {
    return screenAddress('/circle/[id]', { id });
  } catch {
    return CIRCLES_TAB;
  }
}

export const combinedAddress = (key: string) => screenAddress('/circle/combined', { key });
