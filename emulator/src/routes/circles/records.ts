// A circle, its preview and its members as a member (or an outsider) sees them.
import type { EmulatorContext } from '../../core/area.ts';
import { utcWithoutZone } from '../../core/clock.ts';
import { canManage, canModerate } from './rights.ts';
import { sharingOf } from './sharing.ts';
import { childrenOf, ownMembership, type CircleRow, type MembershipRow } from './store.ts';
import { effectiveWindow, isActive, presenceOf, presencesIn, type Presence } from './tree.ts';

interface IdentityRow {
  id: string;
  nickname: string;
  image_url: string | null;
}

export function identityOf(ctx: EmulatorContext, id: string) {
  const row = ctx.db
    .prepare('SELECT id, nickname, image_url FROM identities WHERE id = ?')
    .get(id) as IdentityRow | undefined;
  if (!row) return null;
  return {
    id: row.id,
    nickname: row.nickname,
    ...(row.image_url ? { imageUrl: row.image_url } : {}),
  };
}

const zoneless = (instant: string) => utcWithoutZone(new Date(instant));

// Sharing follows the owner's choice: Public circles let every member share them, others their
// organizers.
export function sharingBy(row: CircleRow) {
  return row.details.sharingBy ?? (row.visibility === 'Public' ? 'Members' : 'Organizers');
}

function myPart(ctx: EmulatorContext, row: CircleRow, presence: Presence | null) {
  const own: MembershipRow | null = presence?.membershipId
    ? ownMembership(ctx, row.id, presence.playerId)!
    : null;
  const settings = own?.settings ?? {};
  return {
    myRole: presence?.role ?? null,
    myRoles: presence ? [presence.role] : [],
    myIdentity: presence ? identityOf(ctx, presence.identityId) : null,
    myMembershipId: presence?.membershipId ?? null,
    joinedUtc: presence ? zoneless(presence.joinedUtc) : null,
    myBio: settings.bioOverride ?? null,
    myNotifications: own
      ? { messages: settings.messages ?? true, calls: settings.calls ?? false }
      : null,
    myAutoAttendance: false,
    introductionsOptIn: settings.introductionsOptIn ?? false,
    myAllowConnecting: settings.allowConnecting ?? row.details.allowConnecting ?? true,
    ...(presence ? { sharing: sharingOf(row, settings) } : {}),
  };
}

export function circleRecord(ctx: EmulatorContext, row: CircleRow, viewer: string) {
  const d = row.details;
  const window = effectiveWindow(ctx, row);
  const presence = presenceOf(ctx, row, viewer);
  const manager = canManage(ctx, row, viewer);
  const owner = d.ownedByIdentityId ? identityOf(ctx, d.ownedByIdentityId) : null;
  return {
    id: row.id,
    name: row.name,
    type: row.type,
    typeDescription: d.typeDescription ?? null,
    visibility: row.visibility,
    description: d.description ?? null,
    descriptionRich: d.descriptionRich ?? null,
    imageUrl: d.imageUrl ?? null,
    memberCount: presencesIn(ctx, row).length,
    childrenCount: childrenOf(ctx, row.id).length,
    parentCircleId: row.parent_id,
    rootCircleId: row.root_id,
    createdUtc: zoneless(row.created_utc),
    startsAt: row.starts_at,
    endsAt: row.ends_at,
    effectiveStartsAt: window.startsAt,
    effectiveEndsAt: window.endsAt,
    timeZone: d.timeZone ?? null,
    effectiveTimeZone: window.timeZone,
    isActive: isActive(ctx, row),
    geo: row.geo,
    locationJoinThreshold: d.locationJoinThreshold ?? 3,
    address: d.address ?? null,
    ownedByIdentityId: owner ? owner.id : null,
    ownedByIdentityName: owner ? owner.nickname : null,
    ...myPart(ctx, row, presence),
    notificationsOffered: d.notificationsOffered ?? true,
    canManage: manager,
    canManageSite: manager || presence?.role === 'Webmaster',
    canManageIntroductions: manager || presence?.role === 'HumanResources',
    canModerate: canModerate(ctx, row, viewer),
    sharingBy: sharingBy(row),
    connectingAvailable: row.visibility !== 'Public',
    allowConnecting: d.allowConnecting ?? true,
    beaconUuid: null,
    changeNoticeHours: d.changeNoticeHours ?? 48,
    membershipReach: row.membership_reach,
    showFacilitatorsOnProgramme: d.showFacilitatorsOnProgramme ?? true,
    showHelpersOnProgramme: d.showHelpersOnProgramme ?? false,
  };
}

// What anyone with the circle's id may read, signed in or not.
export function previewRecord(ctx: EmulatorContext, row: CircleRow) {
  return {
    id: row.id,
    name: row.name,
    type: row.type,
    visibility: row.visibility,
    imageUrl: row.details.imageUrl ?? null,
    memberCount: presencesIn(ctx, row).length,
    description: row.details.description ?? null,
    startsAt: row.starts_at,
    endsAt: row.ends_at,
  };
}

// Whether a facilitator or helper shows on the programme: their own setting, else the circle's
// default for their role.
function onProgramme(row: CircleRow, role: string, display: string | undefined) {
  if (display === 'Shown' || display === 'Hidden') return display === 'Shown';
  return role === 'Facilitator'
    ? (row.details.showFacilitatorsOnProgramme ?? true)
    : (row.details.showHelpersOnProgramme ?? false);
}

export function memberRecord(
  ctx: EmulatorContext,
  row: CircleRow,
  presence: Presence,
  viewer: string,
) {
  const settings =
    presence.via === null ? ownMembership(ctx, row.id, presence.playerId)!.settings : {};
  return {
    playerId: presence.playerId,
    identity: identityOf(ctx, presence.identityId),
    role: presence.role,
    joinedUtc: zoneless(presence.joinedUtc),
    isMe: presence.playerId === viewer,
    derived: presence.via !== null,
    viaCircleName: presence.via?.name ?? null,
    ...(presence.role === 'Facilitator' || presence.role === 'Helper'
      ? { onProgramme: onProgramme(row, presence.role, settings.programmeDisplay) }
      : {}),
    programmeDisplay: settings.programmeDisplay ?? 'Default',
    bioOverride: settings.bioOverride ?? null,
  };
}
