// The account status as the identity provider keeps it: the device's copy first, then the
// service's, handed on to the memory of linked sign-ins. Failures are silent.
import {
  clearAccountStatus,
  loadAccountStatus,
  saveAccountStatus,
  type AccountStatus,
} from '../../foundation/session/accountStatus';
import { fetchAccountStatus } from '../../foundation/session/api';
import { rememberLinked } from '../../foundation/session/signInMemory';

export type { AccountStatus };

export const cachedAccountStatus = (): AccountStatus | null => loadAccountStatus();

export async function freshAccountStatus(
  token: string,
  playerId: string | null,
): Promise<AccountStatus | null> {
  try {
    const status = await fetchAccountStatus(token);
    if (!status) return null;
    saveAccountStatus(status);
    if (Array.isArray(status.externalLogins) && playerId) {
      void rememberLinked(playerId, status.externalLogins).catch(() => undefined);
    }
    return status;
  } catch {
    return null;
  }
}

export function forgetAccountStatus(): void {
  clearAccountStatus();
}
