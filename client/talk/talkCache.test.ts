import { StorageKeys } from '../foundation/session/storageKeys';
import { loadTalkCache, saveTalkCache, type TalkCache } from './talkCache';

const CACHE: TalkCache = { apiKey: 'k', userId: 'u', identityId: 'i1', name: 'Ann', image: null };

const store = (value: unknown) =>
  localStorage.setItem(
    StorageKeys.talkCache,
    typeof value === 'string' ? value : JSON.stringify(value),
  );

afterEach(() => localStorage.clear());

describe('talk cache', () => {
  it('reads back what was saved, and saving nothing removes it', () => {
    saveTalkCache({ ...CACHE, image: 'https://x/p.png' });
    expect(loadTalkCache()).toEqual({ ...CACHE, image: 'https://x/p.png' });
    saveTalkCache(null);
    expect(localStorage.getItem(StorageKeys.talkCache)).toBeNull();
    expect(loadTalkCache()).toBeNull();
  });

  it('never keeps a provider token, even when handed one', () => {
    saveTalkCache({ ...CACHE, token: 'secret' } as TalkCache);
    expect(localStorage.getItem(StorageKeys.talkCache)).not.toContain('secret');
  });

  it.each<[string, unknown]>([
    ['no key', { userId: 'u' }],
    ['no user', { apiKey: 'k', identityId: 'i1' }],
    ['a key that is not text', { apiKey: 5, userId: 'u' }],
    ['an empty user', { apiKey: 'k', userId: '' }],
    ['not JSON', '{oops'],
    ['a list', '[1]'],
  ])('reads %s as nothing', (_, value) => {
    store(value);
    expect(loadTalkCache()).toBeNull();
  });

  it('fills missing identity fields so they never match a real identity', () => {
    store({ apiKey: 'k', userId: 'u', name: 3 });
    expect(loadTalkCache()).toEqual({
      apiKey: 'k',
      userId: 'u',
      identityId: '',
      name: '',
      image: null,
    });
  });
});
