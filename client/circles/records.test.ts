import { normalize, normalizeCombinedRows, normalizeMember, normalizePreview } from './records';

describe('normalize', () => {
  it('gives every instant of a circle a zone, keeping offsets the service sent', () => {
    const circle = normalize({
      id: 'c1',
      startsAt: '2024-05-01T10:00:00',
      endsAt: '2024-05-01T12:00:00+02:00',
      createdUtc: '2024-04-01T08:00:00',
      joinedUtc: '2024-04-02T08:00:00.5',
      effectiveStartsAt: '2024-05-01T09:00:00',
      effectiveEndsAt: '2024-05-01T13:00:00Z',
    });
    expect([
      circle.startsAt,
      circle.endsAt,
      circle.createdUtc,
      circle.joinedUtc,
      circle.effectiveStartsAt,
      circle.effectiveEndsAt,
    ]).toEqual([
      '2024-05-01T10:00:00Z',
      '2024-05-01T12:00:00+02:00',
      '2024-04-01T08:00:00Z',
      '2024-04-02T08:00:00.5Z',
      '2024-05-01T09:00:00Z',
      '2024-05-01T13:00:00Z',
    ]);
  });

  it('fills what the service leaves out, and adds no right or setting it did not send', () => {
    const circle = normalize({ id: 'c1', name: 'Choir', myRole: null, sharing: null });
    expect(circle).toMatchObject({
      type: 'Other',
      visibility: 'Hidden',
      memberCount: 0,
      myRole: null,
      geo: null,
      address: null,
      locationJoinThreshold: 3,
      changeNoticeHours: 48,
      membershipReach: 1,
      showFacilitatorsOnProgramme: true,
      showHelpersOnProgramme: false,
    });
    for (const field of ['canManage', 'canModerate', 'sharingBy', 'sharing', 'myRoles']) {
      expect(field in circle, field).toBe(false);
    }
  });

  it('keeps a member whose role this client does not know a member, with no rights', () => {
    const circle = normalize({ id: 'c1', myRole: 'Treasurer', myRoles: ['Treasurer', 'Owner', 3] });
    expect([circle.myRole, circle.myRoles]).toEqual(['Member', ['Member', 'Owner']]);
  });

  it('drops a place without all three numbers', () => {
    expect(normalize({ id: 'c', geo: { latitude: 1, longitude: 2 } }).geo).toBeNull();
    expect(
      normalize({ id: 'c', geo: { latitude: 1, longitude: 2, radiusMeters: 50 } }).geo,
    ).toEqual({
      latitude: 1,
      longitude: 2,
      radiusMeters: 50,
    });
  });
});

describe('normalizePreview and normalizeMember', () => {
  it('zone only the instants they carry', () => {
    const preview = normalizePreview({ id: 'c1', startsAt: '2024-05-01T10:00:00', endsAt: null });
    expect([preview.startsAt, preview.endsAt]).toEqual(['2024-05-01T10:00:00Z', null]);
    const member = normalizeMember({
      playerId: 'p1',
      joinedUtc: '2024-05-01T10:00:00',
      role: 'Helper',
    });
    expect(member).toEqual({
      playerId: 'p1',
      identity: null,
      role: 'Helper',
      joinedUtc: '2024-05-01T10:00:00Z',
      isMe: false,
      derived: false,
      viaCircleName: null,
      programmeDisplay: 'Default',
      bioOverride: null,
    });
  });
});

describe('normalizeCombinedRows', () => {
  it('keeps rows it can title, with their anchor and circles', () => {
    const rows = normalizeCombinedRows([
      {
        key: 'f',
        type: 'Family',
        anchor: { id: 'a' },
        circles: [{ id: 'a' }, { id: 'b' }],
        circleCount: 2,
      },
      { key: 'x', type: 'Event', circles: [] },
      { type: 'Network', circles: [] },
    ]);
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({
      key: 'f',
      anchor: { id: 'a' },
      circleCount: 2,
      memberCount: 0,
    });
    expect(rows[0]!.circles.map((circle) => circle.id)).toEqual(['a', 'b']);
  });
});
