// What registration and sign-in tell the service about this device.
import { desktopOs, desktopShell, type DesktopOs } from '../../shell';

export interface DeviceFacts {
  screenWidth: number;
  screenHeight: number;
  screenScale: number;
  fontScale: number;
  timeZone: string | null;
  preferredLocales: string | null;
}

export interface DeviceDescription {
  device: DesktopOs | 'Web';
  rawDevice: string;
  hardwareId: null; // this client has no hardware id to give
  facts: DeviceFacts;
}

const RAW_DEVICE_MAX = 64;
const BROWSER_FONT_SIZE_PX = 16;

export function describeDevice(): DeviceDescription {
  return {
    device: desktopShell() ? desktopOs() : 'Web',
    rawDevice: navigator.userAgent.slice(0, RAW_DEVICE_MAX),
    hardwareId: null,
    facts: {
      screenWidth: Math.round(window.innerWidth),
      screenHeight: Math.round(window.innerHeight),
      screenScale: window.devicePixelRatio || 1,
      fontScale: fontScale(),
      timeZone: Intl.DateTimeFormat().resolvedOptions().timeZone || null,
      preferredLocales: navigator.languages?.length ? navigator.languages.join(',') : null,
    },
  };
}

// The member's text size against the browser's default, as the page's root font size shows it.
function fontScale(): number {
  const rootSize = parseFloat(getComputedStyle(document.documentElement).fontSize);
  return Number.isFinite(rootSize) && rootSize > 0 ? rootSize / BROWSER_FONT_SIZE_PX : 1;
}
