// What a provider sign-in tells the service about this device: the same values registration sends.
import { APP_NAME, CHANGESET, MARKETING_VERSION } from '../foundation/buildInfo';
import { describeDevice, type DeviceDescription } from '../foundation/session/deviceDescription';
import { getOrCreateDeviceId } from '../foundation/session/deviceId';

export interface SignInDeviceReport extends DeviceDescription {
  deviceId?: string;
  locale: string;
  app: string;
  appVersion: string;
  changeset: number;
}

export function signInDeviceReport(locale: string): SignInDeviceReport {
  return {
    ...deviceIdOrNothing(),
    ...describeDevice(),
    locale,
    app: APP_NAME,
    appVersion: MARKETING_VERSION,
    changeset: CHANGESET,
  };
}

function deviceIdOrNothing(): { deviceId?: string } {
  try {
    return { deviceId: getOrCreateDeviceId() };
  } catch {
    return {};
  }
}
