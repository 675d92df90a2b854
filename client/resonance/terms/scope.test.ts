import { circleParams, parseScope } from './scope';

describe('parseScope', () => {
  it.each([
    [{}, 'Member', 'player-1'],
    [{ scopeKind: 'Member', scopeId: 'someone-else' }, 'Member', 'player-1'],
    [{ scopeKind: 'Identity', scopeId: 'id-7' }, 'Identity', 'id-7'],
    [{ scopeKind: 'Nearby', scopeId: 'id-7' }, 'Nearby', 'id-7'],
    [{ scopeKind: 'CircleMembership', scopeId: 'm-3' }, 'CircleMembership', 'm-3'],
    [{ scopeKind: 'Circle', scopeId: 'c-1' }, 'Member', 'player-1'],
    [{ scopeKind: 'identity', scopeId: 'id-7' }, 'Member', 'player-1'],
    // Without its id a narrower scope would carry the player id, which names no identity.
    [{ scopeKind: 'Identity' }, 'Member', 'player-1'],
    [{ scopeKind: 'Nearby', scopeId: '' }, 'Member', 'player-1'],
    [{ scopeKind: 'CircleMembership' }, 'Member', 'player-1'],
  ])('%j → %s %s', (params, scopeKind, scopeId) => {
    expect(parseScope(params, 'player-1')).toEqual({ scopeKind, scopeId });
  });
});

describe('circleParams', () => {
  it.each([
    [{}, {}],
    [{ identityId: 'i', name: 'Wren' }, {}],
    [{ membershipId: 'm' }, { membershipId: 'm' }],
    [
      { membershipId: 'm', identityId: 'i', name: 'Night owls' },
      { membershipId: 'm', identityId: 'i', name: 'Night owls' },
    ],
  ])('%j → %j', (circle, expected) => {
    expect(circleParams(circle)).toEqual(expected);
  });
});
