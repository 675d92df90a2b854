// The connection calls against the real service emulator: what the client sends is what the
// service takes, and what it answers reads as the records the screens rely on.
import { emulatorForThisFile } from '../foundation/session/testEmulator';
import { ApiError } from '../foundation/transport';
import * as api from './api';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../foundation/buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../foundation/buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

const emulator = emulatorForThisFile((base) => (service.base = base));
const member = (nickname: string) => emulator().member(nickname);

const ZONED = /(Z|[+-]\d\d:\d\d)$/;

describe('connection calls against the emulator', () => {
  it('asks, lists, accepts with tags, and blocks and removes', async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');

    const asked = await api.requestConnection(wren.token, robin.id, wren.identityId);
    expect(asked).toMatchObject({
      status: 'Pending',
      initiatedByMe: true,
      other: { id: robin.id },
    });
    expect(asked.createdUtc).toMatch(ZONED);

    const { items, nextCursor } = await api.fetchConnections(robin.token);
    expect(items.map((item) => [item.id, item.status, item.initiatedByMe])).toEqual([
      [asked.id, 'Pending', false],
    ]);
    expect(nextCursor).toBeNull();
    expect('tags' in items[0]!).toBe(false);

    const accepted = await api.acceptConnection(robin.token, asked.id, robin.identityId);
    expect(accepted.status).toBe('Accepted');
    const full = await api.fetchConnection(wren.token, asked.id);
    expect(full.tags?.length).toBeGreaterThan(0);
    for (const tag of full.tags ?? []) expect(tag.taggedAt).toMatch(ZONED);
    expect(full.sharing).toEqual({ location: 'None', locationAnyIdentity: false });

    await api.blockConnection(wren.token, asked.id);
    expect((await api.fetchConnections(wren.token)).items[0]).toMatchObject({
      status: 'Blocked',
      blockedByMe: true,
    });
    await api.removeConnection(wren.token, asked.id);
    expect((await api.fetchConnections(wren.token)).items).toEqual([]);
  }, 20_000);

  it('pages with the cursor the service hands out', async () => {
    const wren = await member('Wren');
    const others = [await member('Robin'), await member('Lark'), await member('Finch')];
    for (const other of others) await api.requestConnection(wren.token, other.id, wren.identityId);

    const first = await api.fetchConnections(wren.token, { limit: 2 });
    expect(first.items).toHaveLength(2);
    expect(first.nextCursor).not.toBeNull();
    const second = await api.fetchConnections(wren.token, { after: first.nextCursor!, limit: 2 });
    const ids = [...first.items, ...second.items].map((item) => item.other.id);
    expect(new Set(ids)).toEqual(new Set(others.map((other) => other.id)));
    expect(second.nextCursor).toBeNull();
  }, 20_000);

  it('keeps settings, the presented name and a report to what the service takes', async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');
    const { id } = await api.requestConnection(wren.token, robin.id, wren.identityId);
    await api.acceptConnection(robin.token, id, robin.identityId);

    const settings = await api.setConnectionSettings(wren.token, id, 'messages', 'Never');
    expect(settings.messages).toBe('Never');
    expect(await api.fetchConnectionSettings(wren.token, id)).toEqual(settings);

    const presented = await api.choosePresentedIdentity(wren.token, id, null, 'Theirs');
    expect(presented.mode).toBe('Theirs');

    const report = await api.sendConnectionReport(wren.token, {
      connectionId: id,
      reporterIdentityId: wren.identityId,
      reason: 'SpamOrScam',
      details: ' too many links ',
      potentiallyCriminal: false,
      locale: 'en',
    });
    expect(report.id).not.toBe('');
  }, 20_000);

  it('keeps an id with slashes in the connection address, where the service finds nothing', async () => {
    const wren = await member('Wren');
    const failure = await api.fetchConnection(wren.token, 'x/../../identities').catch((e) => e);
    expect(failure).toBeInstanceOf(ApiError);
    expect(failure).toMatchObject({ kind: 'client', status: 404 });
  });
});
