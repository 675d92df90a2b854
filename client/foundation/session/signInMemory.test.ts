import { StorageKeys } from './storageKeys';
import {
  accountKey,
  forgetAccount,
  knownProviders,
  onSignInMemoryChange,
  rememberLinked,
  rememberSignIn,
  resetSignInMemoryCache,
} from './signInMemory';

const stored = () => JSON.parse(localStorage.getItem(StorageKeys.signInMemory) ?? 'null');

afterEach(() => {
  localStorage.clear();
  resetSignInMemoryCache();
});

describe('the sign-in memory', () => {
  it('keeps one entry for two capitalisations of one player id', async () => {
    await rememberSignIn('ABC-def-1', 'google');
    await rememberSignIn('abc-DEF-1', 'apple');
    const accounts = stored().accounts;
    expect(Object.keys(accounts)).toEqual([await accountKey('abc-def-1')]);
    expect(Object.keys(accounts)[0]).toMatch(/^[0-9a-f]{32}$/);
    expect(accounts[await accountKey('ABC-DEF-1')].providers).toEqual(['google', 'apple']);
    expect(stored().v).toBe(1);
  });

  it('replaces linked providers, and drops the entry when none are left', async () => {
    await rememberSignIn('p-1', 'google');
    await rememberSignIn('p-2', 'apple');
    await rememberLinked('p-1', ['microsoft', 'google', 'microsoft']);
    expect(knownProviders()).toEqual(new Set(['google', 'microsoft', 'apple']));
    expect(stored().accounts[await accountKey('p-1')].providers).toEqual(['google', 'microsoft']);

    await rememberLinked('p-2', []);
    expect(knownProviders()).toEqual(new Set(['google', 'microsoft']));
    await forgetAccount('P-1');
    expect(stored().accounts).toEqual({});
  });

  it('tells its listeners about changes only', async () => {
    const listener = vi.fn();
    const stop = onSignInMemoryChange(listener);
    await rememberSignIn('p-1', 'google');
    await rememberSignIn('p-1', 'google');
    await rememberLinked('p-1', ['google']);
    expect(listener).toHaveBeenCalledTimes(1);
    stop();
    await forgetAccount('p-1');
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['of another version', JSON.stringify({ v: 2, accounts: { k: { providers: ['google'] } } })],
    ['unreadable', '{not json'],
  ])('counts a stored value %s as empty', (_case, value) => {
    localStorage.setItem(StorageKeys.signInMemory, value);
    expect(knownProviders()).toEqual(new Set());
  });
});
