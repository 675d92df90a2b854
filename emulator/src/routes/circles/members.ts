// What managers do to others' memberships: add people, change roles, set how facilitators and
// helpers show on the programme, remove people. Only the Owner touches Owners and Organizers,
// nobody changes their own role here, and memberships derived from a room or session are changed
// there.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { playerExists } from '../accounts.ts';
import { defaultIdentityId } from '../identities.ts';
import { addMembership } from './lifecycle.ts';
import { derivedMembership, requireManager, visibleCircle } from './rights.ts';
import {
  deleteMembership,
  ownMembership,
  saveMembership,
  type CircleRow,
  type MemberSettings,
  type Role,
} from './store.ts';
import { presenceOf } from './tree.ts';

const OWNER_ONLY: readonly Role[] = ['Owner', 'Organizer'];

function requireOwnerFor(ctx: EmulatorContext, row: CircleRow, playerId: string, role: Role) {
  if (OWNER_ONLY.includes(role) && ownMembership(ctx, row.id, playerId)?.role !== 'Owner') {
    throw fail(403, 'owner_only', `Only the owner can make someone ${role.toLowerCase()}.`);
  }
}

// A manager's circle and the other member's own membership, after the rules every change to
// another member shares.
function managedMember(ctx: EmulatorContext, playerId: string, id: string, otherId: string) {
  const row = visibleCircle(ctx, id, playerId);
  requireManager(ctx, row, playerId);
  if (otherId === playerId) {
    throw fail(403, 'own_membership', 'You cannot change your own role or membership here.');
  }
  const presence = presenceOf(ctx, row, otherId);
  if (!presence) throw fail(404, 'member_not_found', 'That person is not in this circle.');
  const own = ownMembership(ctx, row.id, otherId);
  if (!own) throw derivedMembership(presence);
  if (own.role === 'Owner') throw fail(403, 'owner_role', 'The owner’s membership stays.');
  return { row, own };
}

export function addMember(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  body: { playerId: string; role?: Role },
) {
  const row = visibleCircle(ctx, id, playerId);
  requireManager(ctx, row, playerId);
  const role = body.role ?? 'Member';
  requireOwnerFor(ctx, row, playerId, role);
  if (!playerExists(ctx, body.playerId)) {
    throw fail(404, 'player_not_found', 'There is no such member.');
  }
  const identity = defaultIdentityId(ctx, body.playerId);
  addMembership(ctx, row.id, body.playerId, identity, role);
  return { row, playerId: body.playerId };
}

export function setMemberRole(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  otherId: string,
  role: Role,
) {
  const { row, own } = managedMember(ctx, playerId, id, otherId);
  requireOwnerFor(ctx, row, playerId, own.role);
  requireOwnerFor(ctx, row, playerId, role);
  saveMembership(ctx, { ...own, role });
  return { row, playerId: otherId };
}

export function setMemberProgramme(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  otherId: string,
  body: Pick<MemberSettings, 'programmeDisplay' | 'bioOverride'>,
) {
  const { row, own } = managedMember(ctx, playerId, id, otherId);
  const change = Object.fromEntries(Object.entries(body).filter(([, v]) => v !== undefined));
  saveMembership(ctx, { ...own, settings: { ...own.settings, ...change } });
  return { row, playerId: otherId };
}

export function removeMember(ctx: EmulatorContext, playerId: string, id: string, otherId: string) {
  const { row, own } = managedMember(ctx, playerId, id, otherId);
  requireOwnerFor(ctx, row, playerId, own.role);
  deleteMembership(ctx, own.id);
}
