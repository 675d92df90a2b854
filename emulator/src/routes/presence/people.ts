// The people a member knows, as presence sees them: accepted connections and members of a circle
// both are in by their own membership, where the other lets the member see them there. A block
// either way hides both from each other everywhere; nobody ever sees themselves. Only people who
// are findable (one of their identities has presence on) with a current report take part.
import type { EmulatorContext } from '../../core/area.ts';
import { sharingOf } from '../circles/sharing.ts';
import {
  findCircle,
  membershipById,
  type CircleRow,
  type MembershipRow,
} from '../circles/store.ts';
import { acceptedPartners } from '../connections.ts';
import { shownIdentity } from '../connections/presented.ts';
import { connectionBetween, type ConnectionRow } from '../connections/store.ts';
import { currentReport, type StoredReport } from './store.ts';

export interface CircleTie {
  circle: CircleRow;
  // The other's own membership there: the identity they present and their choices.
  membership: MembershipRow;
}

export interface Acquaintance {
  playerId: string;
  connection: ConnectionRow | null;
  circles: CircleTie[];
  report: StoredReport;
}

// Whether a player may be found at all: an identity they own or use has presence on.
export function isFindable(ctx: EmulatorContext, playerId: string): boolean {
  const row = ctx.db
    .prepare(
      `SELECT 1 FROM identities i WHERE i.proximity_enabled = 1 AND (i.owner_player_id = ?
         OR EXISTS (SELECT 1 FROM identity_grants g
                    WHERE g.identity_id = i.id AND g.player_id = ? AND g.active = 1))`,
    )
    .get(playerId, playerId);
  return row !== undefined;
}

export function hasPresenceOn(ctx: EmulatorContext, identityId: string): boolean {
  const on = ctx.db
    .prepare('SELECT proximity_enabled FROM identities WHERE id = ?')
    .pluck()
    .get(identityId);
  return on === 1;
}

// "Who can see you" in that circle: everyone there, or only the people they are connected with.
function seenIn(tie: CircleTie, connected: boolean): boolean {
  const level = sharingOf(tie.circle, tie.membership.settings).myLevel;
  return level === 'Everyone' || (level === 'Connections' && connected);
}

function circleTies(ctx: EmulatorContext, viewer: string): Map<string, CircleTie[]> {
  const ids = ctx.db
    .prepare(
      `SELECT theirs.id FROM circle_members mine
       JOIN circle_members theirs ON theirs.circle_id = mine.circle_id
         AND theirs.player_id <> mine.player_id
       WHERE mine.player_id = ? ORDER BY theirs.joined_utc, theirs.id`,
    )
    .pluck()
    .all(viewer) as string[];
  const ties = new Map<string, CircleTie[]>();
  for (const id of ids) {
    const membership = membershipById(ctx, id)!;
    const circle = findCircle(ctx, membership.circle_id)!;
    ties.set(membership.player_id, [
      ...(ties.get(membership.player_id) ?? []),
      { circle, membership },
    ]);
  }
  return ties;
}

// Connections first, then circle mates by when they joined.
export function reportingAcquaintances(ctx: EmulatorContext, viewer: string): Acquaintance[] {
  const ties = circleTies(ctx, viewer);
  const players = [...new Set([...acceptedPartners(ctx, viewer), ...ties.keys()])];
  return players.flatMap((playerId) => {
    const between = connectionBetween(ctx, viewer, playerId);
    if (between?.status === 'Blocked' || !isFindable(ctx, playerId)) return [];
    const connection = between?.status === 'Accepted' ? between : null;
    const circles = (ties.get(playerId) ?? []).filter((tie) => seenIn(tie, connection !== null));
    const report = currentReport(ctx, playerId);
    if ((connection === null && circles.length === 0) || report === null) return [];
    return [{ playerId, connection, circles, report }];
  });
}

// The identity the member knows them by: how they see the connection, else the one the other
// presents in their first shared circle (never a default identity they never showed there).
export function knownIdentityId(ctx: EmulatorContext, viewer: string, person: Acquaintance) {
  return person.connection
    ? shownIdentity(ctx, person.connection, viewer).id
    : person.circles[0]!.membership.identity_id;
}
