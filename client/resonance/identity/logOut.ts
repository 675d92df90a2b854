// Logging this device out: tell the service (but never wait long for it), forget what this device
// kept for the account, end the session and start the client afresh.
import { LOCALE_KEY, writeStored } from '../../foundation/i18n/startLocale';
import { getOrCreateDeviceId } from '../../foundation/session/deviceId';
import { forgetAccount } from '../../foundation/session/signInMemory';
import { apiPath, request } from '../../foundation/transport';

export const SIGN_OUT_WAIT_MS = 4000;

export interface LogOutSteps {
  token: string | null;
  playerId: string | null;
  accountDeleted: boolean;
  clearLocalState: () => Promise<void>;
  signOut: () => Promise<void>;
  reload: () => void;
}

export async function logOutDevice(steps: LogOutSteps): Promise<void> {
  if (steps.token && !steps.accountDeleted) await tellServiceAtMost(steps.token, SIGN_OUT_WAIT_MS);
  if (steps.accountDeleted && steps.playerId) {
    await forgetAccount(steps.playerId).catch(() => undefined);
  }
  await steps.clearLocalState();
  writeStored(LOCALE_KEY, null);
  await steps.signOut();
  steps.reload();
}

async function tellServiceAtMost(token: string, ms: number): Promise<void> {
  let deviceId: string | null;
  try {
    deviceId = getOrCreateDeviceId();
  } catch {
    deviceId = null;
  }
  const told = request(apiPath`/api/mobile/account/sign-out`, {
    method: 'POST',
    token,
    body: { deviceId },
  }).catch(() => undefined);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const waited = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, ms);
  });
  await Promise.race([told, waited]);
  clearTimeout(timer);
}
