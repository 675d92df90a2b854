// A circle's own life: created with its creator as Owner, changed by its managers, deleted by its
// Owner (a room or session by whoever manages it).
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { mayUseIdentity } from '../terms/scopes.ts';
import { checkedForm, patchedForm, type CircleForm, type CirclePatch } from './form.ts';
import { canManage, requireManager, visibleCircle } from './rights.ts';
import {
  deleteCircleTree,
  insertCircle,
  insertMembership,
  ownMembership,
  saveCircle,
  storedCircle,
  type CircleRow,
  type Role,
} from './store.ts';
import { depthOf } from './tree.ts';

export function requireUsableIdentity(ctx: EmulatorContext, playerId: string, identityId: string) {
  if (!mayUseIdentity(ctx, playerId, identityId)) {
    throw fail(403, 'identity_not_yours', 'You can only take part as one of your identities.');
  }
}

export function addMembership(
  ctx: EmulatorContext,
  circleId: string,
  playerId: string,
  identityId: string,
  role: Role,
) {
  if (ownMembership(ctx, circleId, playerId)) {
    throw fail(409, 'already_member', 'That person is in this circle already.');
  }
  return insertMembership(ctx, {
    circle_id: circleId,
    player_id: playerId,
    identity_id: identityId,
    role,
    joined_utc: utc(ctx.clock.now()),
  });
}

export function createCircle(
  ctx: EmulatorContext,
  playerId: string,
  body: CircleForm & { identityId: string; parentCircleId?: string | null },
): CircleRow {
  requireUsableIdentity(ctx, playerId, body.identityId);
  const parent = body.parentCircleId ? visibleCircle(ctx, body.parentCircleId, playerId) : null;
  if (parent) requireManager(ctx, parent, playerId);
  const fields = checkedForm(ctx, playerId, body, parent);
  const id = insertCircle(ctx, {
    ...fields,
    details: { ...fields.details, notificationsOffered: true },
    parent_id: parent?.id ?? null,
    root_id: parent?.root_id ?? '',
    created_utc: utc(ctx.clock.now()),
  });
  addMembership(ctx, id, playerId, body.identityId, 'Owner');
  return storedCircle(ctx, id);
}

// A session may move to another room of the same event, if the caller manages that one too.
function newParent(ctx: EmulatorContext, row: CircleRow, playerId: string, parentId: string) {
  const parent = visibleCircle(ctx, parentId, playerId);
  if (row.parent_id === null || parent.root_id !== row.root_id || parent.id === row.id) {
    throw fail(400, 'circle_move_invalid', 'A session moves only to another room of its event.');
  }
  if (depthOf(ctx, parent) > 1 || row.type !== 'Event') {
    throw fail(400, 'circle_move_invalid', 'A session moves only to another room of its event.');
  }
  requireManager(ctx, parent, playerId);
  return parent;
}

export function updateCircle(
  ctx: EmulatorContext,
  playerId: string,
  circleId: string,
  patch: CirclePatch,
): CircleRow {
  const row = visibleCircle(ctx, circleId, playerId);
  requireManager(ctx, row, playerId);
  const parent = patch.parentCircleId
    ? newParent(ctx, row, playerId, patch.parentCircleId)
    : row.parent_id === null
      ? null
      : storedCircle(ctx, row.parent_id);
  const form = patchedForm(row, patch);
  const fields = checkedForm(ctx, playerId, form, parent, row.details.ownedByIdentityId ?? null);
  const kept = (key: keyof CirclePatch) => (patch[key] === undefined ? {} : { [key]: patch[key] });
  saveCircle(ctx, {
    ...row,
    ...fields,
    parent_id: parent?.id ?? null,
    details: {
      ...row.details,
      ...fields.details,
      ...kept('notificationsOffered'),
      ...kept('sharingBy'),
      ...kept('allowConnecting'),
      ...kept('memberVisibility'),
      ...kept('memberVisibilityChoices'),
    },
  });
  return storedCircle(ctx, row.id);
}

export function deleteCircle(ctx: EmulatorContext, playerId: string, circleId: string): void {
  const row = visibleCircle(ctx, circleId, playerId);
  const allowed =
    row.parent_id === null
      ? ownMembership(ctx, row.id, playerId)?.role === 'Owner'
      : canManage(ctx, row, playerId);
  if (!allowed) {
    throw fail(
      403,
      'circle_delete_forbidden',
      row.parent_id === null
        ? 'Only the owner can delete this circle.'
        : 'Only organizers can delete this.',
    );
  }
  deleteCircleTree(ctx, row.id);
}

export function setCircleImage(ctx: EmulatorContext, row: CircleRow, imageUrl: string | null) {
  saveCircle(ctx, { ...row, details: { ...row.details, imageUrl } });
  return storedCircle(ctx, row.id);
}
