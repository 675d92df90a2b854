// Events with rooms and sessions: windows and time zones inherited down the tree, whether a circle
// is running on the (movable) clock, and the memberships a session or room hands up to its
// parents while it is on, as far as its membership reach says.
import type { EmulatorContext } from '../../core/area.ts';
import { childrenOf, findCircle, membershipsOf, type CircleRow, type Role } from './store.ts';

export interface Window {
  startsAt: string | null;
  endsAt: string | null;
  timeZone: string | null;
}

export function parentOf(ctx: EmulatorContext, row: CircleRow): CircleRow | null {
  return row.parent_id === null ? null : (findCircle(ctx, row.parent_id) ?? null);
}

// Own bounds where set, the parent's effective ones where not.
export function effectiveWindow(ctx: EmulatorContext, row: CircleRow): Window {
  const parent = parentOf(ctx, row);
  const inherited = parent ? effectiveWindow(ctx, parent) : null;
  return {
    startsAt: row.starts_at ?? inherited?.startsAt ?? null,
    endsAt: row.ends_at ?? inherited?.endsAt ?? null,
    timeZone: row.details.timeZone ?? inherited?.timeZone ?? null,
  };
}

export function isActive(ctx: EmulatorContext, row: CircleRow): boolean {
  const { startsAt, endsAt } = effectiveWindow(ctx, row);
  if (startsAt === null && endsAt === null) return false;
  const now = ctx.clock.now().getTime();
  return (
    (startsAt === null || Date.parse(startsAt) <= now) &&
    (endsAt === null || now < Date.parse(endsAt))
  );
}

// How deep a circle sits: 0 for a top-level circle, 1 for a room or a session of an event, 2 for a
// session in a room.
export function depthOf(ctx: EmulatorContext, row: CircleRow): number {
  const parent = parentOf(ctx, row);
  return parent ? depthOf(ctx, parent) + 1 : 0;
}

// Someone in a circle: by their own membership, or derived from a room or session below it.
export interface Presence {
  playerId: string;
  identityId: string;
  role: Role;
  joinedUtc: string;
  membershipId: string | null;
  via: CircleRow | null;
}

function handsUp(ctx: EmulatorContext, source: CircleRow, distance: number): boolean {
  if (source.membership_reach < distance) return false;
  const { startsAt, endsAt } = effectiveWindow(ctx, source);
  return (startsAt === null && endsAt === null) || isActive(ctx, source);
}

function derivedPresences(ctx: EmulatorContext, row: CircleRow): Presence[] {
  const found: Presence[] = [];
  const walk = (parent: CircleRow, distance: number) => {
    for (const child of childrenOf(ctx, parent.id)) {
      if (handsUp(ctx, child, distance)) {
        for (const m of membershipsOf(ctx, child.id)) {
          found.push({
            playerId: m.player_id,
            identityId: m.identity_id,
            role: 'Member',
            joinedUtc: m.joined_utc,
            membershipId: null,
            via: child,
          });
        }
      }
      if (distance < 2) walk(child, distance + 1);
    }
  };
  walk(row, 1);
  return found;
}

// Everyone in a circle, own memberships first; a person is listed once, by their own membership
// where they hold one, else through the earliest-joined room or session.
export function presencesIn(ctx: EmulatorContext, row: CircleRow): Presence[] {
  const own: Presence[] = membershipsOf(ctx, row.id).map((m) => ({
    playerId: m.player_id,
    identityId: m.identity_id,
    role: m.role,
    joinedUtc: m.joined_utc,
    membershipId: m.id,
    via: null,
  }));
  const seen = new Set(own.map((p) => p.playerId));
  const derived = derivedPresences(ctx, row).sort((a, b) => a.joinedUtc.localeCompare(b.joinedUtc));
  for (const presence of derived) {
    if (seen.has(presence.playerId)) continue;
    seen.add(presence.playerId);
    own.push(presence);
  }
  return own;
}

export function presenceOf(ctx: EmulatorContext, row: CircleRow, playerId: string) {
  return presencesIn(ctx, row).find((p) => p.playerId === playerId) ?? null;
}
