// What a member does about their own place in a circle: join, present another identity, leave,
// and their own settings there.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { connectionBetween } from '../connections/store.ts';
import { addMembership, requireUsableIdentity } from './lifecycle.ts';
import { requireOwnMembership, requirePresence, visibleCircle } from './rights.ts';
import { changedSharing, type SharingChange } from './sharing.ts';
import { stopSuggesting } from './suggestions.ts';
import {
  deleteMembership,
  membershipsOf,
  ownMembership,
  saveMembership,
  storedCircle,
  type CircleRow,
  type MemberSettings,
} from './store.ts';
import { presenceOf } from './tree.ts';

export function joinCircle(ctx: EmulatorContext, playerId: string, id: string, identityId: string) {
  const row = visibleCircle(ctx, id, playerId);
  if (row.visibility !== 'Public') {
    throw fail(
      403,
      'circle_invite_only',
      'This circle is invite only. Ask an organizer to add you.',
    );
  }
  requireUsableIdentity(ctx, playerId, identityId);
  addMembership(ctx, row.id, playerId, identityId, 'Member');
  return row;
}

export function setCircleIdentity(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  identityId: string,
) {
  const row = visibleCircle(ctx, id, playerId);
  const own = requireOwnMembership(ctx, row, playerId);
  requireUsableIdentity(ctx, playerId, identityId);
  saveMembership(ctx, { ...own, identity_id: identityId });
  return row;
}

// The last Owner cannot leave: the circle would be left without anyone who may delete it or hand
// it on. They make another member Owner first, or delete the circle.
export function leaveCircle(ctx: EmulatorContext, playerId: string, id: string): void {
  const row = visibleCircle(ctx, id, playerId);
  const own = requireOwnMembership(ctx, row, playerId);
  const owners = membershipsOf(ctx, row.id).filter((m) => m.role === 'Owner');
  if (own.role === 'Owner' && owners.length === 1) {
    throw fail(
      409,
      'last_owner',
      'You are the only owner. Make another member owner first, or delete the circle.',
    );
  }
  deleteMembership(ctx, own.id);
  stopSuggesting(ctx, playerId, row.id);
}

// Changes the caller's own settings in a circle and answers the circle.
export function changeOwnSettings(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  change: (row: CircleRow, settings: MemberSettings) => MemberSettings,
): CircleRow {
  const row = visibleCircle(ctx, id, playerId);
  const own = requireOwnMembership(ctx, row, playerId);
  saveMembership(ctx, { ...own, settings: change(row, own.settings) });
  return storedCircle(ctx, row.id);
}

export function setNotifications(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  choice: { messages: boolean; calls: boolean },
) {
  return changeOwnSettings(ctx, playerId, id, (row, settings) => {
    if (row.details.notificationsOffered === false) {
      throw fail(409, 'notifications_not_offered', 'This circle does not offer notifications.');
    }
    return { ...settings, ...choice };
  });
}

export function setSharing(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  change: SharingChange,
) {
  return changeOwnSettings(ctx, playerId, id, (row, settings) =>
    changedSharing(row, settings, change),
  );
}

export function setIntroductionsOptIn(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  optIn: boolean,
) {
  return changeOwnSettings(ctx, playerId, id, (_row, settings) => ({
    ...settings,
    introductionsOptIn: optIn,
  }));
}

export function setMyBio(ctx: EmulatorContext, playerId: string, id: string, bio: string | null) {
  const text = bio?.trim() ? bio : null;
  return changeOwnSettings(ctx, playerId, id, (_row, settings) => ({
    ...settings,
    bioOverride: text,
  }));
}

// Two members who are connected talk in their connection's conversation; others get one of
// their own inside the circle: "CircleMember" with "<circle id>~<player id>~<player id>", the
// two player ids in sorted order, so both sides reach the same conversation.
export function startChat(ctx: EmulatorContext, playerId: string, id: string, otherId: string) {
  const row = visibleCircle(ctx, id, playerId);
  requirePresence(ctx, row, playerId);
  if (otherId === playerId) throw fail(400, 'chat_with_self', 'You cannot message yourself.');
  if (!presenceOf(ctx, row, otherId)) {
    throw fail(404, 'member_not_found', 'That person is not in this circle.');
  }
  if (ownMembership(ctx, row.id, otherId)?.settings.allowChat === false) {
    throw fail(403, 'chat_not_allowed', 'This member does not take messages here.');
  }
  const connection = connectionBetween(ctx, playerId, otherId);
  if (connection?.status === 'Accepted') {
    return { targetKind: 'Connection', targetId: connection.id };
  }
  const pair = [playerId, otherId].sort();
  return { targetKind: 'CircleMember', targetId: `${row.id}~${pair[0]}~${pair[1]}` };
}
