import { clearSession, isTokenFresh, loadSession, saveSession, TOKEN_FRESH_MS } from './session';
import { SESSION_KEYS, StorageKeys } from './storageKeys';

const HOUR = 3_600_000;

afterEach(() => localStorage.clear());

describe('the stored session', () => {
  it('is absent without a player id, whatever else is stored', async () => {
    localStorage.setItem(StorageKeys.token, 'orphan');
    localStorage.setItem(StorageKeys.nickname, 'Wren');
    expect(await loadSession()).toBeNull();
  });

  it('stamps a new token with the current time and never erases a field', async () => {
    await saveSession(
      { playerId: 'p-1', token: 't-1', nickname: 'Wren', imageUrl: 'https://x/p.jpg' },
      1000,
    );
    await saveSession({ playerId: 'p-1', token: null, nickname: '', imageUrl: null }, 2000);
    expect(await loadSession()).toEqual({
      playerId: 'p-1',
      token: 't-1',
      tokenIssuedAt: 1000,
      nickname: 'Wren',
      imageUrl: 'https://x/p.jpg',
    });
    await saveSession({ playerId: 'p-1', token: 't-2' }, 3000);
    expect(await loadSession()).toMatchObject({
      token: 't-2',
      tokenIssuedAt: 3000,
      nickname: 'Wren',
    });
  });

  it('reads an unreadable issue time as unknown', async () => {
    localStorage.setItem(StorageKeys.playerId, 'p-1');
    localStorage.setItem(StorageKeys.token, 't-1');
    localStorage.setItem(StorageKeys.tokenIssuedAt, 'yesterday');
    expect(await loadSession()).toMatchObject({ token: 't-1', tokenIssuedAt: null });
  });

  it('is cleared by removing the marked keys and only those', async () => {
    for (const key of Object.values(StorageKeys)) localStorage.setItem(key, 'x');
    await clearSession();
    const left = Object.values(StorageKeys).filter((key) => localStorage.getItem(key) !== null);
    expect(left.sort()).toEqual(
      Object.values(StorageKeys)
        .filter((key) => !SESSION_KEYS.includes(key))
        .sort(),
    );
    expect(left).toEqual(
      expect.arrayContaining(['ks.locale', 'ks.auth.signInMemory', 'ks.account.standing']),
    );
  });
});

describe('token freshness', () => {
  const now = 100 * HOUR;
  it.each([
    ['issued 22 hours ago', now - 22 * HOUR, true],
    ['issued just under 23 hours ago', now - TOKEN_FRESH_MS + 1, true],
    ['issued exactly 23 hours ago', now - TOKEN_FRESH_MS, false],
    ['issued 24 hours ago', now - 24 * HOUR, false],
    ['of unknown age', null, false],
    ['stamped by a clock that ran a day ahead', now + 24 * HOUR, false],
  ])('a token %s is fresh: %s', (_case, issuedAt, fresh) => {
    expect(isTokenFresh(issuedAt, now)).toBe(fresh);
  });
});
