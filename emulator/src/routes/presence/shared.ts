// Where the people a member knows let the member see them: one item per way it is shared (the
// connection, each circle), at the level the sharer chose there. "Precise" is the reported point,
// "Approximate" the middle of its rough cell with how far the cell reaches. A level tied to one
// identity counts only while presence is on for that identity, unless the sharer chose "whichever
// identity I am using".
import type { EmulatorContext } from '../../core/area.ts';
import { identityOf } from '../circles/records.ts';
import { sharingOf } from '../circles/sharing.ts';
import { shownIdentity } from '../connections/presented.ts';
import { sideOf } from '../connections/store.ts';
import { cellOf, centreOf, reachMeters } from './geo.ts';
import { hasPresenceOn, reportingAcquaintances, type Acquaintance } from './people.ts';
import type { StoredReport } from './store.ts';

interface Grant {
  level: string;
  circleId: string | null;
  identityId: string;
  // Null: whichever identity the sharer uses.
  tiedTo: string | null;
}

function grantsOf(ctx: EmulatorContext, viewer: string, person: Acquaintance): Grant[] {
  const grants: Grant[] = [];
  if (person.connection) {
    const side = sideOf(ctx, person.connection.id, person.playerId);
    grants.push({
      level: side.location,
      circleId: null,
      identityId: shownIdentity(ctx, person.connection, viewer).id,
      tiedTo: side.location_any_identity === 1 ? null : side.sharing_identity_id,
    });
  }
  for (const { circle, membership } of person.circles) {
    const sharing = sharingOf(circle, membership.settings);
    grants.push({
      level: sharing.location,
      circleId: circle.id,
      identityId: membership.identity_id,
      tiedTo: sharing.locationAnyIdentity ? null : membership.identity_id,
    });
  }
  return grants.filter(
    (grant) =>
      grant.level !== 'None' && (grant.tiedTo === null || hasPresenceOn(ctx, grant.tiedTo)),
  );
}

function placed(level: string, report: StoredReport) {
  if (level === 'Precise') {
    const { latitude, longitude, accuracyMeters } = report;
    return { latitude, longitude, accuracyMeters };
  }
  const cell = cellOf(report);
  return { ...centreOf(cell), areaRadiusMeters: reachMeters(cell) };
}

export function sharedLocations(ctx: EmulatorContext, viewer: string) {
  const items = reportingAcquaintances(ctx, viewer).flatMap((person) =>
    grantsOf(ctx, viewer, person).map((grant) => ({
      playerId: person.playerId,
      connectionId: person.connection?.id ?? null,
      circleId: grant.circleId,
      level: grant.level,
      ...placed(grant.level, person.report),
      identity: identityOf(ctx, grant.identityId),
    })),
  );
  return { items };
}
