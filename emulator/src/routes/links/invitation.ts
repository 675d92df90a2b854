// Who may invite to what: a member as one of their own identities to connect with them, or into a
// circle they may share. Links, codes and credentials are all issued after these checks.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { sharingBy } from '../circles/records.ts';
import { canManage, visibleCircle } from '../circles/rights.ts';
import type { CircleRow } from '../circles/store.ts';
import { presenceOf } from '../circles/tree.ts';
import { mayUseIdentity } from '../terms/scopes.ts';

export interface InvitationRequest {
  target: 'identity' | 'circle' | 'attend';
  identityId: string;
  circleId?: string | null;
}

export interface Invitation {
  target: InvitationRequest['target'];
  playerId: string;
  identityId: string;
  circle: CircleRow | null;
}

function mayShare(ctx: EmulatorContext, row: CircleRow, playerId: string): boolean {
  if (canManage(ctx, row, playerId)) return true;
  return sharingBy(row) === 'Members' && presenceOf(ctx, row, playerId) !== null;
}

export function checkedInvitation(
  ctx: EmulatorContext,
  playerId: string,
  request: InvitationRequest,
): Invitation {
  if (!mayUseIdentity(ctx, playerId, request.identityId)) {
    throw fail(403, 'identity_not_yours', 'You can only invite as one of your identities.');
  }
  const base = { target: request.target, playerId, identityId: request.identityId };
  if (request.target === 'identity') return { ...base, circle: null };
  if (!request.circleId) {
    throw fail(400, 'invalid_request', 'The field "circleId" is missing or has the wrong type.', {
      field: 'circleId',
    });
  }
  const circle = visibleCircle(ctx, request.circleId, playerId);
  const allowed =
    request.target === 'attend'
      ? canManage(ctx, circle, playerId)
      : mayShare(ctx, circle, playerId);
  if (!allowed) {
    throw fail(403, 'circle_share_forbidden', 'You may not share this circle.');
  }
  return { ...base, circle };
}
