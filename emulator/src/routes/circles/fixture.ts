// The connection tests' emulator and members, with the circle steps the circle tests share.
import { useConnectionsEmulator, type Member } from '../connections/fixture.ts';

export type { Member };

export const CIRCLES = '/api/mobile/circles';

export function useCirclesEmulator() {
  const base = useConnectionsEmulator();
  const { call, identityIds } = base;

  // Asks to make a circle as `as` (their first identity unless one is given).
  async function tryCreate(as: Member, fields: Record<string, unknown> = {}) {
    return call('POST', CIRCLES, as, {
      name: 'Night Choir',
      type: 'FriendGroup',
      visibility: 'InviteOnly',
      identityId: (await identityIds(as))[0],
      ...fields,
    });
  }

  // Makes a circle and answers its record.
  async function create(as: Member, fields: Record<string, unknown> = {}) {
    const made = await tryCreate(as, fields);
    if (made.status !== 200) throw new Error(`could not create: ${JSON.stringify(made.body)}`);
    return made.body;
  }

  const control = (path: string, body: object) =>
    call('POST', `/__test/circles/${path}`, null, body);

  // `as` makes a circle call through the test control.
  async function act(as: Member, name: string, fields: Record<string, unknown> = {}) {
    return control('act', { as: as.id, call: name, ...fields });
  }

  return { ...base, tryCreate, create, control, act };
}
