// Who may do what in a circle. Managers are the Owner and Organizers, and whoever manages the
// parent of a room or session; moderators add the role Moderator.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import {
  circleNotFound,
  ownMembership,
  storedCircle,
  type CircleRow,
  type MembershipRow,
} from './store.ts';
import { parentOf, presenceOf, type Presence } from './tree.ts';

export function canManage(ctx: EmulatorContext, row: CircleRow, playerId: string): boolean {
  const role = ownMembership(ctx, row.id, playerId)?.role;
  if (role === 'Owner' || role === 'Organizer') return true;
  const parent = parentOf(ctx, row);
  return parent !== null && canManage(ctx, parent, playerId);
}

export function canModerate(ctx: EmulatorContext, row: CircleRow, playerId: string): boolean {
  return (
    canManage(ctx, row, playerId) || ownMembership(ctx, row.id, playerId)?.role === 'Moderator'
  );
}

// A hidden circle does not exist for those outside it.
export function canSee(ctx: EmulatorContext, row: CircleRow, playerId: string | null): boolean {
  if (row.visibility !== 'Hidden') return true;
  if (playerId === null) return false;
  return presenceOf(ctx, row, playerId) !== null || canManage(ctx, row, playerId);
}

export function visibleCircle(ctx: EmulatorContext, id: string, playerId: string | null) {
  const row = storedCircle(ctx, id);
  if (!canSee(ctx, row, playerId)) throw circleNotFound();
  return row;
}

export function requirePresence(ctx: EmulatorContext, row: CircleRow, playerId: string): Presence {
  const presence = presenceOf(ctx, row, playerId);
  if (!presence) throw fail(403, 'not_a_member', 'Only members of this circle can do that.');
  return presence;
}

// The caller's own membership, for what only a membership of their own can change.
export function requireOwnMembership(
  ctx: EmulatorContext,
  row: CircleRow,
  playerId: string,
): MembershipRow {
  const presence = requirePresence(ctx, row, playerId);
  const own = ownMembership(ctx, row.id, playerId);
  if (!own) throw derivedMembership(presence);
  return own;
}

export function derivedMembership(presence: Presence) {
  return fail(
    409,
    'membership_derived',
    `This membership comes through ${presence.via?.name ?? 'another circle'}; change it there.`,
  );
}

export function requireManager(ctx: EmulatorContext, row: CircleRow, playerId: string): void {
  if (!canManage(ctx, row, playerId)) {
    throw fail(403, 'circle_manage_forbidden', 'Only organizers can change this circle.');
  }
}
