// The people a member knows who are around: within 2 km of the member's own current report,
// nearest first, "here" when closer than 100 m. Without a current report of one's own nobody is
// around.
import type { EmulatorContext } from '../../core/area.ts';
import { identityOf } from '../circles/records.ts';
import { distanceMeters } from './geo.ts';
import { knownIdentityId, reportingAcquaintances } from './people.ts';
import { currentReport } from './store.ts';

const AROUND_METERS = 2000;
const HERE_METERS = 100;

export function nearbyPeople(ctx: EmulatorContext, viewer: string) {
  const own = currentReport(ctx, viewer);
  if (own === null) return { items: [], active: false };
  const found = reportingAcquaintances(ctx, viewer).flatMap((person) => {
    const distance = distanceMeters(own, person.report);
    if (distance > AROUND_METERS) return [];
    const item = {
      playerId: person.playerId,
      identity: identityOf(ctx, knownIdentityId(ctx, viewer, person)),
      connectionId: person.connection?.id ?? null,
      distanceBand: distance < HERE_METERS ? 'here' : 'near',
    };
    return [{ distance, item }];
  });
  found.sort((a, b) => a.distance - b.distance);
  return { items: found.map(({ item }) => item), active: true };
}
