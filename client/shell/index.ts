export {
  DESKTOP_DEEP_LINK_EVENT,
  desktopShell,
  isDesktopShell,
  openInBrowser,
  openInBrowserUntilBack,
} from './desktopShell';
export type { DesktopShell, SecureStorage } from './desktopShell';
export {
  desktopOs,
  guessOs,
  isMacShell,
  MAC_TITLE_BAR_HEIGHT,
  MAC_WINDOW_CONTROLS_CLEARANCE,
  windowControlsClearance,
} from './platform';
export type { DesktopOs } from './platform';
export { useDesktopDeepLink } from './useDesktopDeepLink';
export type { DesktopJoinLink } from './useDesktopDeepLink';
export { useMacTitleBar } from './useMacTitleBar';
