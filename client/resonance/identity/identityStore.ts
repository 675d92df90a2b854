// Where the identity state is kept on the device: the host's credential store when there is one,
// else the page's local storage. Failures are silent: a failed read is an empty state.
import { desktopShell } from '../../shell';
import { EMPTY_STATE, sanitizeState, type IdentityState } from './identityRecord';

export const IDENTITY_STATE_KEY = 'ks.identities.v1';

const local = {
  get: async (key: string) => localStorage.getItem(key),
  set: async (key: string, value: string) => localStorage.setItem(key, value),
  delete: async (key: string) => localStorage.removeItem(key),
};

function store() {
  return desktopShell()?.secureStorage ?? local;
}

export async function loadIdentityState(): Promise<IdentityState> {
  try {
    const text = await store().get(IDENTITY_STATE_KEY);
    return text ? sanitizeState(JSON.parse(text)) : EMPTY_STATE;
  } catch {
    return EMPTY_STATE;
  }
}

export async function saveIdentityState(state: IdentityState): Promise<void> {
  try {
    await store().set(IDENTITY_STATE_KEY, JSON.stringify(state));
  } catch {
    // The next change saves again.
  }
}

export async function clearIdentityState(): Promise<void> {
  try {
    await store().delete(IDENTITY_STATE_KEY);
  } catch {
    // Nothing more to do on this device.
  }
}
