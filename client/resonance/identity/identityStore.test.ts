import { EMPTY_STATE } from './identityRecord';
import {
  IDENTITY_STATE_KEY,
  clearIdentityState,
  loadIdentityState,
  saveIdentityState,
} from './identityStore';

afterEach(() => localStorage.clear());

describe('the identity store', () => {
  it.each([
    ['nothing stored', null, EMPTY_STATE],
    ['text that is not JSON', '{nope', EMPTY_STATE],
    ['an array', '[1,2]', EMPTY_STATE],
    [
      'a list with null and malformed elements',
      JSON.stringify({
        identities: [null, 7, { id: 'a', name: 'Ann' }, { id: 5, name: 'x' }, { name: 'no id' }],
        selectedId: 9,
        credentials: { email: 3, hasPassword: 'yes' },
      }),
      {
        identities: [
          {
            id: 'a',
            name: 'Ann',
            imageUrl: null,
            isDefault: false,
            proximityEnabled: false,
            ownerPlayerId: undefined,
            shared: false,
            isVerified: false,
            createdAt: 0,
          },
        ],
        selectedId: null,
        credentials: { email: null, hasPassword: true },
      },
    ],
    [
      'identities that are no list',
      JSON.stringify({ identities: 'a', selectedId: 'a' }),
      { ...EMPTY_STATE, selectedId: 'a' },
    ],
  ])('reads %s without failing', async (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem(IDENTITY_STATE_KEY, stored);
    expect(await loadIdentityState()).toEqual(expected);
  });

  it('saves, reads back and clears', async () => {
    const state = {
      ...EMPTY_STATE,
      selectedId: 'x',
      credentials: { email: 'a@b.co', hasPassword: true },
    };
    await saveIdentityState(state);
    expect(await loadIdentityState()).toEqual(state);
    await clearIdentityState();
    expect(localStorage.getItem(IDENTITY_STATE_KEY)).toBeNull();
  });
});
