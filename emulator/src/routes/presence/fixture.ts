// The circle tests' emulator and members, with positions given as metres north of one spot, so a
// test reads its distances directly (along a meridian a degree of latitude is a fixed length).
import { useCirclesEmulator, type Member } from '../circles/fixture.ts';

export type { Member };

export const PRESENCE = '/api/mobile/presence';
export const HOME = { latitude: 52.52, longitude: 13.405 };
const METERS_PER_DEGREE = (6_371_000 * Math.PI) / 180;

export const north = (meters: number) => ({
  latitude: HOME.latitude + meters / METERS_PER_DEGREE,
  longitude: HOME.longitude,
});

export function usePresenceEmulator() {
  const base = useCirclesEmulator();
  const { call } = base;

  async function report(as: Member, fields: object = {}) {
    return call('POST', PRESENCE, as, {
      ...HOME,
      accuracyMeters: 12,
      source: 'Web',
      reason: 'open',
      ...fields,
    });
  }

  // Places a member as if their client had reported, `metersNorth` of HOME.
  async function place(who: Member, metersNorth: number, fields: object = {}) {
    const placed = await call('POST', '/__test/presence/place', null, {
      playerId: who.id,
      ...north(metersNorth),
      ...fields,
    });
    if (placed.status !== 200) throw new Error(`could not place: ${JSON.stringify(placed.body)}`);
    return placed.body;
  }

  // Switches presence on or off for the member's first identity, as the app's switch does.
  async function switchPresence(who: Member, on: boolean) {
    const [identityId] = await base.identityIds(who);
    await call('PATCH', `/api/mobile/identities/${identityId}`, who, { proximityEnabled: on });
  }

  const read = async (as: Member, path: string) =>
    (await call('GET', `${PRESENCE}${path}`, as)).body;

  const logOf = async (who: Member) =>
    (await call('GET', `/__test/presence/log?playerId=${who.id}`, null)).body;

  // Makes a circle owned by `owner` with the others added as members; answers its id.
  async function circleOf(owner: Member, others: Member[], fields: Record<string, unknown> = {}) {
    const { id } = await base.create(owner, fields);
    for (const other of others) {
      await base.act(owner, 'addMember', { circleId: id, body: { playerId: other.id } });
    }
    return id as string;
  }

  return { ...base, report, place, switchPresence, read, logOf, circleOf };
}
