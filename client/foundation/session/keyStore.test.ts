import type { SecureStorage } from '../../shell';
import { readKey, removeKey, writeKey } from './keyStore';
import { StorageKeys } from './storageKeys';

const bridge = vi.hoisted(() => ({ secureStorage: null as SecureStorage | null }));
vi.mock('../../shell', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../shell')>()),
  desktopShell: () => (bridge.secureStorage ? { secureStorage: bridge.secureStorage } : null),
}));

// A credential store in memory that can be told to fail.
function fakeCredentialStore() {
  const entries = new Map<string, string>();
  const state = { failing: false };
  const guard = () => {
    if (state.failing) throw new Error('The credential store is locked.');
  };
  const store: SecureStorage = {
    get: async (key) => (guard(), entries.get(key) ?? null),
    set: async (key, value) => (guard(), void entries.set(key, value)),
    delete: async (key) => (guard(), void entries.delete(key)),
  };
  return { store, entries, state };
}

const TOKEN = StorageKeys.token;
const NICKNAME = StorageKeys.nickname;

afterEach(() => {
  bridge.secureStorage = null;
  localStorage.clear();
  vi.restoreAllMocks();
});

describe('secure keys inside the desktop host', () => {
  it('live only in the credential store, and other keys only in local storage', async () => {
    const { store, entries } = fakeCredentialStore();
    bridge.secureStorage = store;
    localStorage.setItem(TOKEN, 'stale copy');

    await writeKey(TOKEN, 'secret');
    await writeKey(NICKNAME, 'Wren');

    expect(entries.get(TOKEN)).toBe('secret');
    expect(localStorage.getItem(TOKEN)).toBeNull();
    expect(entries.has(NICKNAME)).toBe(false);
    expect(localStorage.getItem(NICKNAME)).toBe('Wren');
    expect(await readKey(TOKEN)).toBe('secret');
  });

  it('move a copy an older client left in local storage into the credential store', async () => {
    const { store, entries } = fakeCredentialStore();
    bridge.secureStorage = store;
    localStorage.setItem(TOKEN, 'from before');

    expect(await readKey(TOKEN)).toBe('from before');
    expect(entries.get(TOKEN)).toBe('from before');
    expect(localStorage.getItem(TOKEN)).toBeNull();
  });

  it('are deleted from both places', async () => {
    const { store, entries } = fakeCredentialStore();
    bridge.secureStorage = store;
    entries.set(TOKEN, 'secret');
    localStorage.setItem(TOKEN, 'from before');

    await removeKey(TOKEN);
    expect(entries.has(TOKEN)).toBe(false);
    expect(localStorage.getItem(TOKEN)).toBeNull();
  });

  it('report a failing credential store to the caller and keep the local copy', async () => {
    const { store, state } = fakeCredentialStore();
    bridge.secureStorage = store;
    localStorage.setItem(TOKEN, 'from before');
    state.failing = true;

    await expect(readKey(TOKEN)).rejects.toThrow('locked');
    await expect(writeKey(TOKEN, 'secret')).rejects.toThrow('locked');
    // Nothing was moved or overwritten, so nothing is lost.
    expect(localStorage.getItem(TOKEN)).toBe('from before');
    await expect(removeKey(TOKEN)).rejects.toThrow('locked');
  });
});

describe('keys in a plain browser', () => {
  it('live in local storage, secure ones too', async () => {
    await writeKey(TOKEN, 'secret');
    expect(localStorage.getItem(TOKEN)).toBe('secret');
    expect(await readKey(TOKEN)).toBe('secret');
  });

  it('swallow local storage failures: a read gives nothing, a write is dropped', async () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    await expect(writeKey(NICKNAME, 'Wren')).resolves.toBeUndefined();
    await expect(readKey(NICKNAME)).resolves.toBeNull();
  });
});
