// Join links that the desktop host hands to the page, as tokens with a running number so that the
// same link delivered twice is seen twice.
import { useEffect, useState } from 'react';
import { parseJoinToken } from '../connections/joinToken';
import { DESKTOP_DEEP_LINK_EVENT, desktopShell } from './desktopShell';

export interface DesktopJoinLink {
  token: string;
  seq: number;
}

export function useDesktopDeepLink(): DesktopJoinLink | null {
  const [link, setLink] = useState<DesktopJoinLink | null>(null);

  useEffect(() => {
    const bridge = desktopShell();
    if (!bridge) return;
    let seq = 0;
    let active = true;
    const accept = (detail: unknown) => {
      if (!active || typeof detail !== 'string') return;
      const token = parseJoinToken(detail);
      if (token === null) return;
      seq += 1;
      setLink({ token, seq });
    };
    const onDeepLink = (event: Event) => accept((event as CustomEvent<unknown>).detail);
    window.addEventListener(DESKTOP_DEEP_LINK_EVENT, onDeepLink);
    bridge.takePendingDeepLink?.().then(accept, () => undefined);
    return () => {
      active = false;
      window.removeEventListener(DESKTOP_DEEP_LINK_EVENT, onDeepLink);
    };
  }, []);

  return link;
}
