import { useLayoutEffect, useState } from 'react';
import { isMacShell, windowControlsClearance } from '../../shell';

/**
 * The extra room a top bar leaves at its left for the macOS window controls; 0 elsewhere. The
 * controls sit at the top left whatever the text direction, so this is physical.
 */
export function useWindowControlsClearance(applies = true): number {
  const active = applies && isMacShell();
  const [width, setWidth] = useState(() => (typeof window === 'undefined' ? 0 : window.innerWidth));
  useLayoutEffect(() => {
    if (!active) return;
    const update = () => setWidth(window.innerWidth);
    update();
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, [active]);
  return active ? windowControlsClearance(width) : 0;
}
