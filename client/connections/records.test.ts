import { normalizeConnection, normalizePresented, normalizeSettings } from './records';

describe('normalizeConnection', () => {
  it('gives every instant a zone, keeping offsets the service sent', () => {
    const connection = normalizeConnection({
      id: 'c1',
      createdUtc: '2024-05-01T10:00:00',
      updatedUtc: '2024-05-02T09:30:00-02:00',
      sharingRequestedUtc: '2024-05-03T08:00:00.5Z',
      tags: [{ connectionEventId: 'e1', playerId: 'p1', taggedAt: '2024-05-01T10:00:01' }],
    });
    expect([
      connection.createdUtc,
      connection.updatedUtc,
      connection.sharingRequestedUtc,
      connection.tags?.[0]?.taggedAt,
    ]).toEqual([
      '2024-05-01T10:00:00Z',
      '2024-05-02T09:30:00-02:00',
      '2024-05-03T08:00:00.5Z',
      '2024-05-01T10:00:01Z',
    ]);
    expect(Date.parse(connection.createdUtc!)).toBe(Date.UTC(2024, 4, 1, 10));
  });

  it('fills what a list item leaves out and adds no tags or sharing it did not carry', () => {
    const connection = normalizeConnection({ id: 'c1', status: 'Pending', other: { id: 'p2' } });
    expect(connection).toEqual({
      id: 'c1',
      status: 'Pending',
      initiatedByMe: false,
      blockedByMe: false,
      other: { id: 'p2', nickname: null, imageUrl: null },
      createdUtc: null,
      updatedUtc: null,
      sharedCircles: [],
      encounters: { pendingForMe: 0, confirmedRealWorld: 0 },
      sharingRequestedUtc: null,
    });
    expect('tags' in connection || 'sharing' in connection).toBe(false);
  });

  it('keeps the tags and sharing of a full record', () => {
    const connection = normalizeConnection({
      id: 'c1',
      status: 'Accepted',
      tags: [
        {
          connectionEventId: 'e1',
          playerId: 'p1',
          identityId: 'i1',
          identityName: 'Robin',
          taggedAt: '2024-05-01T10:00:00Z',
        },
        { connectionEventId: 'e1', playerId: 'p2', identityId: null },
      ],
      sharing: { location: 'Approximate', locationAnyIdentity: true },
      encounters: { pendingForMe: 2, confirmedRealWorld: -1 },
    });
    expect(connection.tags).toEqual([
      {
        connectionEventId: 'e1',
        playerId: 'p1',
        identityId: 'i1',
        identityName: 'Robin',
        taggedAt: '2024-05-01T10:00:00Z',
      },
    ]);
    expect(connection.sharing).toEqual({ location: 'Approximate', locationAnyIdentity: true });
    expect(connection.encounters).toEqual({ pendingForMe: 2, confirmedRealWorld: 0 });
  });

  it('reads a state it does not know as none, and sharing it does not know as off', () => {
    const connection = normalizeConnection({
      id: 'c1',
      status: 'Declined',
      sharing: { location: 'Everywhere' },
    });
    expect([connection.status, connection.sharing]).toEqual([
      null,
      { location: 'None', locationAnyIdentity: false },
    ]);
  });
});

describe('normalizeSettings', () => {
  it('keeps every known level and fills missing or unknown kinds with "Quietly"', () => {
    expect(
      normalizeSettings({ messages: 'Never', calls: 'Loud', meetRequests: 'Immediately', x: 1 }),
    ).toEqual({
      locationRequests: 'Quietly',
      messages: 'Never',
      calls: 'Quietly',
      meetRequests: 'Immediately',
    });
  });
});

describe('normalizePresented', () => {
  it('keeps the options with an identity and fills what they leave out', () => {
    expect(
      normalizePresented({
        mode: 'BetweenUs',
        chosen: 'i2',
        options: [
          { identity: { id: 'i2', nickname: 'Sam' }, fromConnection: true, circles: [{}] },
          { identity: {}, isTheirDefault: true },
        ],
      }),
    ).toEqual({
      mode: 'BetweenUs',
      chosen: 'i2',
      options: [
        {
          identity: { id: 'i2', nickname: 'Sam' },
          isTheirDefault: false,
          fromConnection: true,
          circles: [{ circleName: '' }],
        },
      ],
    });
  });

  it('reads an unknown or missing mode as "Theirs" with nothing chosen', () => {
    expect(normalizePresented({ mode: 'Sometimes' })).toEqual({
      mode: 'Theirs',
      chosen: null,
      options: [],
    });
  });
});
