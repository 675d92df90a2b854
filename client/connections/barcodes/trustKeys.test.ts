import {
  BUILT_IN_KEY_ID,
  builtInKeys,
  loadCachedKeys,
  publishedKeys,
  saveCachedKeys,
  trustKeyTable,
} from './trustKeys';

const key = (digit: string) => `04${digit.repeat(128)}`;
const EMULATOR_KEY =
  '04cf76a842f8d6c887b1a0a23cd631677e11b70c759f89df5bae6f21e580da0bebaf57fae613d048a7d815ac291951741c84cb311f9caf1783cc9f1e87fcc37a77';

beforeEach(() => localStorage.clear());

describe('trust key table', () => {
  it('starts from the built-in service key, which defaults to the local emulator', () => {
    expect(builtInKeys()).toEqual({ [BUILT_IN_KEY_ID]: EMULATOR_KEY });
  });

  it('lets cached keys and then fetched keys replace entries of the same id', () => {
    const table = trustKeyTable(
      builtInKeys(key('a')),
      { k: key('b'), old: key('c') },
      { k: key('d'), fresh: key('e') },
    );
    expect(table).toEqual({ k: key('d'), old: key('c'), fresh: key('e') });
  });

  it.each([
    ['too short', key('a').slice(0, 128)],
    ['too long', `${key('a')}0`],
    ['compressed', `02${'a'.repeat(128)}`],
    ['not hex', `04${'g'.repeat(128)}`],
    ['not text', 42],
  ])('drops a key that is %s and keeps what it would have replaced', (_case, bad) => {
    expect(trustKeyTable(builtInKeys(key('a')), { k: bad }, { k: bad, x: bad })).toEqual({
      k: key('a'),
    });
  });

  it('reads published keys, skipping entries without an id or key', () => {
    const published = [
      { kid: 'k2', publicKey: key('F') },
      { kid: '', publicKey: key('a') },
      { kid: 'k3', publicKey: 'nope' },
    ];
    expect(publishedKeys(published)).toEqual({ k2: key('f') });
  });

  it('caches fetched keys for everybody on the device', () => {
    saveCachedKeys({ k2: key('b') });
    expect(loadCachedKeys()).toEqual({ k2: key('b') });
  });

  it.each([
    ['nothing stored', null],
    ['a broken cache', '{'],
    [
      'a cache of a player',
      JSON.stringify({ playerId: 'p1', items: [{ kid: 'k', publicKey: key('b') }] }),
    ],
  ])('reads no cached keys from %s', (_case, stored) => {
    if (stored !== null) localStorage.setItem('ks.barcode-keys', stored);
    expect(loadCachedKeys()).toEqual({});
  });
});
