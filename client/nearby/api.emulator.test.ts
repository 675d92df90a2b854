// @vitest-environment node
// The presence calls against the real service emulator: a report places the member, the people
// around read back through the client's records, and a delete leaves nothing behind.
import { emulatorForThisFile } from '../foundation/session/testEmulator';
import * as api from './api';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../foundation/buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../foundation/buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

const emulator = emulatorForThisFile((base) => (service.base = base));

const HERE = { latitude: 52.52, longitude: 13.405, accuracyMeters: 15 };
// About 33 m north of HERE.
const CLOSE_BY = { latitude: 52.5203, longitude: 13.405 };

describe('presence calls against the emulator', () => {
  it('reports, finds a connection close by, reads its own area, and forgets it all on delete', async () => {
    const me = await emulator().member('Wren');
    const friend = await emulator().member('Fern');
    await emulator().control('connections/link', { playerA: me.id, playerB: friend.id });
    await emulator().control('presence/place', { playerId: friend.id, ...CLOSE_BY });

    const report = await api.reportPresence(me.token, { ...HERE, source: 'Web', reason: 'open' });
    expect(report).toMatchObject({ ...HERE, source: 'Web', reason: 'open' });
    expect(report.reportedUtc).toMatch(/Z$/);

    const nearby = await api.fetchNearby(me.token);
    expect(nearby.active).toBe(true);
    expect(nearby.items).toEqual([
      expect.objectContaining({
        playerId: friend.id,
        distanceBand: 'here',
        connectionId: expect.any(String),
        identity: expect.objectContaining({ id: friend.identityId, nickname: 'Fern' }),
      }),
    ]);

    const own = await api.fetchPresenceMe(me.token);
    expect(own.active).toBe(true);
    expect(own.cell!.south).toBeLessThanOrEqual(HERE.latitude);
    expect(own.cell!.north).toBeGreaterThanOrEqual(HERE.latitude);
    expect(own.around!.south).toBeLessThan(own.cell!.south);
    expect(await api.fetchSharedLocations(me.token)).toEqual([]);

    await api.deletePresence(me.token);
    expect(await api.fetchPresenceMe(me.token)).toEqual({
      active: false,
      exact: null,
      cell: null,
      around: null,
    });
    expect(await api.fetchNearby(me.token)).toEqual({ items: [], active: false });
  });
});
