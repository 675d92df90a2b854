// Which operating system the page runs on, and the room the macOS window controls take.
import { MaxContentWidth, Spacing } from '../foundation/theme/tokens';
import { desktopShell } from './desktopShell';

export type DesktopOs = 'Windows' | 'Mac' | 'Linux' | 'Unknown';

export const MAC_TITLE_BAR_HEIGHT = 58;
export const MAC_WINDOW_CONTROLS_CLEARANCE = 84;

interface NavigatorWithUaData {
  userAgentData?: { platform?: string };
  platform?: string;
  userAgent?: string;
}

// Guesses from the web view's platform string: the user-agent platform, else the platform, else
// the user agent. "darwin" contains "win", so the Mac test comes first.
export function guessOs(nav: NavigatorWithUaData | undefined): DesktopOs {
  const platform = (
    nav?.userAgentData?.platform ||
    nav?.platform ||
    nav?.userAgent ||
    ''
  ).toLowerCase();
  if (platform.includes('mac') || platform.includes('darwin')) return 'Mac';
  if (platform.includes('win')) return 'Windows';
  if (platform.includes('linux') || platform.includes('x11')) return 'Linux';
  return 'Unknown';
}

export function desktopOs(): DesktopOs {
  return guessOs(typeof navigator === 'undefined' ? undefined : navigator);
}

export function isMacShell(): boolean {
  return desktopShell() !== null && desktopOs() === 'Mac';
}

// Extra left padding for a bar spanning the window, so that it does not run under the controls.
export function windowControlsClearance(width: number): number {
  const centringGap = Math.max(0, (width - MaxContentWidth) / 2);
  return Math.max(0, MAC_WINDOW_CONTROLS_CLEARANCE - centringGap - Spacing.four);
}
