import {
  normalizeNearby,
  normalizeOwnPresence,
  normalizeReport,
  normalizeSharedLocations,
} from './records';

const who = { id: 'i1', nickname: 'Wren', imageUrl: null };

describe('nearby answers', () => {
  it('keeps people with a player id, with a null identity or connection when missing', () => {
    const answer = normalizeNearby({
      active: true,
      items: [
        { playerId: 'p1', identity: who, connectionId: 'c1', distanceBand: 'here' },
        { playerId: 'p2', identity: { nickname: 'no id' }, distanceBand: 'near' },
        { identity: who, distanceBand: 'here' },
        'junk',
      ],
    });
    expect(answer).toEqual({
      active: true,
      items: [
        { playerId: 'p1', identity: who, connectionId: 'c1', distanceBand: 'here' },
        { playerId: 'p2', identity: null, connectionId: null, distanceBand: 'near' },
      ],
    });
  });

  it.each([undefined, null, { items: 'x', active: 'yes' }])(
    'reads %j as nobody, inactive',
    (raw) => {
      expect(normalizeNearby(raw)).toEqual({ items: [], active: false });
    },
  );
});

describe('report answers', () => {
  it('keeps the fields and gives a zone-less instant its zone', () => {
    expect(
      normalizeReport({
        latitude: 52.5,
        longitude: 13.4,
        accuracyMeters: 12,
        source: 'Web',
        reason: 'manual',
        reportedUtc: '2026-01-02T03:04:05',
      }),
    ).toEqual({
      latitude: 52.5,
      longitude: 13.4,
      accuracyMeters: 12,
      source: 'Web',
      reason: 'manual',
      reportedUtc: '2026-01-02T03:04:05Z',
    });
  });

  it('reads out-of-range coordinates, a negative accuracy and unknown words as null', () => {
    expect(
      normalizeReport({
        latitude: 91,
        longitude: -181,
        accuracyMeters: -1,
        source: 'Car',
        reason: 'x',
      }),
    ).toEqual({
      latitude: null,
      longitude: null,
      accuracyMeters: null,
      source: null,
      reason: null,
      reportedUtc: null,
    });
  });
});

describe('own presence', () => {
  const cell = { south: 1, west: 2, north: 3, east: 4 };

  it.each<[string, unknown, unknown]>([
    [
      'active, with its areas and no exact position',
      { active: true, cell, around: cell },
      { active: true, exact: null, cell, around: cell },
    ],
    [
      'active with an exact position',
      { active: true, exact: { latitude: 1, longitude: 2, accuracyMeters: 5 }, cell: { south: 1 } },
      {
        active: true,
        exact: { latitude: 1, longitude: 2, accuracyMeters: 5 },
        cell: null,
        around: null,
      },
    ],
    [
      'inactive, whatever else came along',
      { active: false, cell, exact: { latitude: 1, longitude: 2 } },
      { active: false, exact: null, cell: null, around: null },
    ],
  ])('%s', (_, raw, expected) => {
    expect(normalizeOwnPresence(raw)).toEqual(expected);
  });
});

describe('shared locations', () => {
  it('keeps each level with its own measure and drops what cannot be drawn', () => {
    const base = { playerId: 'p1', connectionId: 'c1', identity: who, accuracyMeters: 8 };
    const items = normalizeSharedLocations({
      items: [
        { ...base, level: 'Precise', latitude: 1, longitude: 2, areaRadiusMeters: 500 },
        {
          ...base,
          circleId: 'ci',
          level: 'Approximate',
          latitude: 3,
          longitude: 4,
          areaRadiusMeters: 500,
        },
        { ...base, level: 'None', latitude: 1, longitude: 2 },
        { ...base, level: 'Precise', latitude: 'x', longitude: 2 },
        { ...base, playerId: '', level: 'Precise', latitude: 1, longitude: 2 },
      ],
    });
    expect(items).toEqual([
      {
        playerId: 'p1',
        connectionId: 'c1',
        circleId: null,
        level: 'Precise',
        latitude: 1,
        longitude: 2,
        accuracyMeters: 8,
        areaRadiusMeters: null,
        identity: who,
      },
      {
        playerId: 'p1',
        connectionId: 'c1',
        circleId: 'ci',
        level: 'Approximate',
        latitude: 3,
        longitude: 4,
        accuracyMeters: null,
        areaRadiusMeters: 500,
        identity: who,
      },
    ]);
  });

  it('reads a missing list as none', () => {
    expect(normalizeSharedLocations({})).toEqual([]);
  });
});
