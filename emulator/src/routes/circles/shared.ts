// What connections show of circles: the circles two members are both in by their own membership,
// and in which of those one of them presents a given identity.
import type { EmulatorContext } from '../../core/area.ts';

const SHARED = `FROM circles c
  JOIN circle_members mine ON mine.circle_id = c.id AND mine.player_id = ?
  JOIN circle_members theirs ON theirs.circle_id = c.id AND theirs.player_id = ?`;

export function sharedCircles(ctx: EmulatorContext, viewer: string, other: string) {
  return ctx.db
    .prepare(`SELECT c.id, c.name ${SHARED} ORDER BY c.name, c.id`)
    .all(viewer, other) as { id: string; name: string }[];
}

export function circlesPresenting(
  ctx: EmulatorContext,
  viewer: string,
  other: string,
  identityId: string,
) {
  return ctx.db
    .prepare(`SELECT c.name AS circleName ${SHARED} WHERE theirs.identity_id = ? ORDER BY c.name`)
    .all(viewer, other, identityId) as { circleName: string }[];
}

// The identities the other presents in circles both are in.
export function identitiesShownInCircles(ctx: EmulatorContext, viewer: string, other: string) {
  return ctx.db
    .prepare(`SELECT DISTINCT theirs.identity_id ${SHARED} ORDER BY theirs.joined_utc`)
    .pluck()
    .all(viewer, other) as string[];
}
