// The circle records as the client uses them. The service may leave fields out, send null, or send
// instants without a zone, so every answer passes through a normaliser here.
import { LOCATION_SHARING, type LocationSharing } from '../connections/records';
import { utcInstantOrNull } from '../foundation/transport';
import {
  asRaw,
  booleanOr,
  count,
  identityRefOrNull,
  list,
  numberOrNull,
  oneOf,
  rawOrNull,
  text,
  textOrNull,
  type Raw,
} from '../foundation/transport/serviceFields';

export type { LocationSharing };

// Every type a record may carry; the ones offered when creating a circle are `CIRCLE_TYPES`
// (model.ts).
export const ALL_CIRCLE_TYPES = [
  'Family',
  'FriendGroup',
  'Community',
  'Company',
  'Network',
  'Event',
  'Location',
  'Other',
  'Clique',
  'ReligiousGroup',
] as const;
export type CircleType = (typeof ALL_CIRCLE_TYPES)[number];

export const CIRCLE_VISIBILITIES = ['Public', 'InviteOnly', 'Hidden', 'Published'] as const;
export type CircleVisibility = (typeof CIRCLE_VISIBILITIES)[number];

export const CIRCLE_ROLES = [
  'Owner',
  'Organizer',
  'Moderator',
  'Member',
  'Facilitator',
  'Helper',
  'Webmaster',
  'HumanResources',
] as const;
export type CircleRole = (typeof CIRCLE_ROLES)[number];

export const SHARING_LEVELS = ['Everyone', 'Connections', 'Nobody'] as const;
export type SharingLevel = (typeof SHARING_LEVELS)[number];

export const SHARING_REGIMES = ['Open', 'SetByCircle', 'ChosenByMember'] as const;
export type SharingRegime = (typeof SHARING_REGIMES)[number];

export const SHARING_BY = ['Owner', 'Organizers', 'Members'] as const;
export type SharingBy = (typeof SHARING_BY)[number];

export const PROGRAMME_DISPLAYS = ['Default', 'Shown', 'Hidden'] as const;
export type ProgrammeDisplay = (typeof PROGRAMME_DISPLAYS)[number];

export const COMBINED_TYPES = ['Family', 'FriendGroup', 'Network'] as const;
export type CombinedType = (typeof COMBINED_TYPES)[number];

// 0: this circle only, 1: the room too, 2: up to the event.
export type MembershipReach = 0 | 1 | 2;

export interface CircleGeo {
  latitude: number;
  longitude: number;
  radiusMeters: number;
}

export interface CircleAddress {
  recipient: string | null;
  line1: string | null;
  line2: string | null;
  postalCode: string | null;
  city: string | null;
  region: string | null;
  countryCode: string | null; // two letters
}

export interface CircleIdentity {
  id: string;
  nickname: string | null; // screens show "Member" when missing
  imageUrl: string | null;
}

export interface CircleNotifications {
  messages: boolean;
  calls: boolean;
}

// How members of the circle see each other.
export interface CircleSharing {
  regime: SharingRegime;
  offered: SharingLevel[]; // the levels the owner lets members choose
  circleLevel: SharingLevel | null; // set by the circle, or the default for new members
  choices: SharingLevel[]; // the levels this member may choose from
  myLevel: SharingLevel | null;
  location: LocationSharing;
  locationAnyIdentity: boolean;
  allowChat: boolean;
}

export interface Circle {
  id: string;
  name: string;
  type: CircleType;
  typeDescription: string | null; // shown instead of the type label for "Other"
  visibility: CircleVisibility;
  description: string | null;
  descriptionRich: string | null;
  imageUrl: string | null;
  memberCount: number;
  childrenCount: number;
  parentCircleId: string | null; // null for a top-level circle
  rootCircleId: string | null;
  createdUtc: string | null;
  startsAt: string | null;
  endsAt: string | null;
  effectiveStartsAt: string | null;
  effectiveEndsAt: string | null;
  timeZone: string | null;
  effectiveTimeZone: string | null;
  isActive: boolean;
  geo: CircleGeo | null;
  locationJoinThreshold: number;
  address: CircleAddress | null;
  ownedByIdentityId: string | null;
  ownedByIdentityName: string | null;
  myRole: CircleRole | null; // null when the player is not a member
  myRoles?: CircleRole[]; // only when the service sent the list
  myIdentity: CircleIdentity | null;
  myMembershipId: string | null;
  joinedUtc: string | null;
  myBio: string | null;
  notificationsOffered: boolean;
  myNotifications: CircleNotifications | null;
  myAutoAttendance: boolean;
  // The rights and settings below exist only when the service sent them: the permission helpers
  // derive a right the service left out, which a filled-in false would hide.
  canManage?: boolean;
  canManageSite?: boolean;
  canManageIntroductions?: boolean;
  canModerate?: boolean;
  sharingBy?: SharingBy;
  connectingAvailable?: boolean;
  allowConnecting?: boolean;
  myAllowConnecting?: boolean;
  sharing?: CircleSharing;
  introductionsOptIn: boolean;
  beaconUuid: string | null;
  changeNoticeHours: number;
  membershipReach: MembershipReach;
  showFacilitatorsOnProgramme: boolean;
  showHelpersOnProgramme: boolean;
}

// What a non-member may see of a circle before joining.
export interface CirclePreview {
  id: string;
  name: string;
  type: CircleType;
  typeDescription: string | null;
  visibility: CircleVisibility;
  description: string | null;
  imageUrl: string | null;
  memberCount: number;
  startsAt: string | null;
  endsAt: string | null;
}

export interface CircleMember {
  playerId: string;
  identity: CircleIdentity | null; // screens show "Member" when missing
  role: CircleRole;
  joinedUtc: string | null;
  isMe: boolean;
  derived: boolean; // follows from a session or room and cannot be changed here
  viaCircleName: string | null;
  onProgramme?: boolean; // only when the service said
  programmeDisplay: ProgrammeDisplay;
  bioOverride: string | null;
}

// Several circles of one kind folded into one row of the tab.
export interface CombinedRow {
  key: string;
  type: CombinedType;
  anchor: Circle | null;
  circles: Circle[];
  circleCount: number;
  memberCount: number;
}

// A person in any circle of a combined row, with the circles of the row they are in.
export interface CombinedMember extends CircleMember {
  circles: Circle[];
}

export interface LocationSuggestion {
  circle: Circle;
  count: number; // how often the player opened the app inside the circle's area
}

// The fields of the create and edit forms.
export interface CircleForm {
  name: string;
  description?: string | null;
  type: CircleType;
  visibility: CircleVisibility;
  startsAt?: string | null;
  endsAt?: string | null;
  timeZone?: string | null;
  descriptionRich?: string | null;
  changeNoticeHours?: number;
  membershipReach?: MembershipReach;
  showFacilitatorsOnProgramme?: boolean;
  showHelpersOnProgramme?: boolean;
  geo?: CircleGeo | null;
  locationJoinThreshold?: number;
  ownedByIdentityId?: string | null;
  typeDescription?: string | null;
  address?: CircleAddress | null;
}

export interface CircleInput extends CircleForm {
  parentCircleId: string | null; // null for a top-level circle
  identityId?: string; // who the player joins as; the store uses the selected identity when absent
}

export interface CirclePatch extends Partial<CircleForm> {
  clearWindow?: boolean;
  clearGeo?: boolean;
  clearOwnedByIdentity?: boolean;
  notificationsOffered?: boolean;
  sharingBy?: SharingBy;
  allowConnecting?: boolean;
  memberVisibility?: SharingLevel; // the level a circle of the regime "SetByCircle" sets
  memberVisibilityChoices?: SharingLevel[];
  parentCircleId?: string; // moves a session to another room
}

// The member's own sharing settings in one circle; only the fields given are sent.
export interface CircleSharingPatch {
  visibility?: SharingLevel;
  location?: LocationSharing;
  locationAnyIdentity?: boolean;
  allowChat?: boolean;
  allowConnecting?: boolean;
}

const DEFAULT_JOIN_THRESHOLD = 3;
const DEFAULT_CHANGE_NOTICE_HOURS = 48;
const DEFAULT_REACH: MembershipReach = 1;

const instantOrNull = (value: unknown) => utcInstantOrNull(textOrNull(value));
const levels = (value: unknown) =>
  Array.isArray(value) ? value.filter((item) => oneOf(SHARING_LEVELS, item) !== null) : [];

// A type this client does not know still needs a label and a shelf: it reads as "Other".
const typeOf = (value: unknown): CircleType => oneOf(ALL_CIRCLE_TYPES, value) ?? 'Other';
// A visibility this client does not know is treated as the most closed one.
const visibilityOf = (value: unknown): CircleVisibility =>
  oneOf(CIRCLE_VISIBILITIES, value) ?? 'Hidden';
// A role this client does not know still makes the player a member, with no rights beyond that.
const roleOrNull = (value: unknown): CircleRole | null =>
  textOrNull(value) === null ? null : (oneOf(CIRCLE_ROLES, value) ?? 'Member');

function optional<K extends string, T>(key: K, value: T | null | undefined) {
  return value === null || value === undefined ? {} : ({ [key]: value } as Record<K, T>);
}

const flag = (value: unknown) => (typeof value === 'boolean' ? value : null);

function geoOf(value: unknown): CircleGeo | null {
  const raw = rawOrNull(value);
  const latitude = numberOrNull(raw?.latitude);
  const longitude = numberOrNull(raw?.longitude);
  const radiusMeters = numberOrNull(raw?.radiusMeters);
  if (latitude === null || longitude === null || radiusMeters === null) return null;
  return { latitude, longitude, radiusMeters };
}

function addressOf(value: unknown): CircleAddress | null {
  const raw = rawOrNull(value);
  if (!raw) return null;
  return {
    recipient: textOrNull(raw.recipient),
    line1: textOrNull(raw.line1),
    line2: textOrNull(raw.line2),
    postalCode: textOrNull(raw.postalCode),
    city: textOrNull(raw.city),
    region: textOrNull(raw.region),
    countryCode: textOrNull(raw.countryCode),
  };
}

function notificationsOf(value: unknown): CircleNotifications | null {
  const raw = rawOrNull(value);
  return raw ? { messages: raw.messages === true, calls: raw.calls === true } : null;
}

export function normalizeSharing(value: unknown): CircleSharing {
  const raw = asRaw(value);
  return {
    regime: oneOf(SHARING_REGIMES, raw.regime) ?? 'Open',
    offered: levels(raw.offered),
    circleLevel: oneOf(SHARING_LEVELS, raw.circleLevel),
    choices: levels(raw.choices),
    myLevel: oneOf(SHARING_LEVELS, raw.myLevel),
    location: oneOf(LOCATION_SHARING, raw.location) ?? 'None',
    locationAnyIdentity: raw.locationAnyIdentity === true,
    allowChat: raw.allowChat === true,
  };
}

function reachOf(value: unknown): MembershipReach {
  return value === 0 || value === 1 || value === 2 ? value : DEFAULT_REACH;
}

function positiveOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback;
}

export function normalize(value: unknown): Circle {
  const raw = asRaw(value);
  const sharingBy = raw.sharingBy == null ? null : (oneOf(SHARING_BY, raw.sharingBy) ?? 'Owner');
  return {
    id: text(raw.id),
    name: text(raw.name),
    type: typeOf(raw.type),
    typeDescription: textOrNull(raw.typeDescription),
    visibility: visibilityOf(raw.visibility),
    description: textOrNull(raw.description),
    descriptionRich: textOrNull(raw.descriptionRich),
    imageUrl: textOrNull(raw.imageUrl),
    memberCount: count(raw.memberCount),
    childrenCount: count(raw.childrenCount),
    parentCircleId: textOrNull(raw.parentCircleId),
    rootCircleId: textOrNull(raw.rootCircleId),
    createdUtc: instantOrNull(raw.createdUtc),
    startsAt: instantOrNull(raw.startsAt),
    endsAt: instantOrNull(raw.endsAt),
    effectiveStartsAt: instantOrNull(raw.effectiveStartsAt),
    effectiveEndsAt: instantOrNull(raw.effectiveEndsAt),
    timeZone: textOrNull(raw.timeZone),
    effectiveTimeZone: textOrNull(raw.effectiveTimeZone),
    isActive: raw.isActive === true,
    geo: geoOf(raw.geo),
    locationJoinThreshold: positiveOr(raw.locationJoinThreshold, DEFAULT_JOIN_THRESHOLD),
    address: addressOf(raw.address),
    ownedByIdentityId: textOrNull(raw.ownedByIdentityId),
    ownedByIdentityName: textOrNull(raw.ownedByIdentityName),
    myRole: roleOrNull(raw.myRole),
    ...optional(
      'myRoles',
      Array.isArray(raw.myRoles) ? raw.myRoles.flatMap((role) => roleOrNull(role) ?? []) : null,
    ),
    myIdentity: identityRefOrNull(raw.myIdentity),
    myMembershipId: textOrNull(raw.myMembershipId),
    joinedUtc: instantOrNull(raw.joinedUtc),
    myBio: textOrNull(raw.myBio),
    notificationsOffered: raw.notificationsOffered === true,
    myNotifications: notificationsOf(raw.myNotifications),
    myAutoAttendance: raw.myAutoAttendance === true,
    ...optional('canManage', flag(raw.canManage)),
    ...optional('canManageSite', flag(raw.canManageSite)),
    ...optional('canManageIntroductions', flag(raw.canManageIntroductions)),
    ...optional('canModerate', flag(raw.canModerate)),
    ...optional('sharingBy', sharingBy),
    ...optional('connectingAvailable', flag(raw.connectingAvailable)),
    ...optional('allowConnecting', flag(raw.allowConnecting)),
    ...optional('myAllowConnecting', flag(raw.myAllowConnecting)),
    ...optional('sharing', rawOrNull(raw.sharing) && normalizeSharing(raw.sharing)),
    introductionsOptIn: raw.introductionsOptIn === true,
    beaconUuid: textOrNull(raw.beaconUuid),
    changeNoticeHours: positiveOr(raw.changeNoticeHours, DEFAULT_CHANGE_NOTICE_HOURS),
    membershipReach: reachOf(raw.membershipReach),
    showFacilitatorsOnProgramme: booleanOr(raw.showFacilitatorsOnProgramme, true),
    showHelpersOnProgramme: booleanOr(raw.showHelpersOnProgramme, false),
  };
}

// A list answer: records without an id can be neither shown nor opened, so they are left out.
export function normalizeCircles(value: unknown): Circle[] {
  return Array.isArray(value) ? value.map(normalize).filter((circle) => circle.id !== '') : [];
}

export function normalizePreview(value: unknown): CirclePreview {
  const raw = asRaw(value);
  return {
    id: text(raw.id),
    name: text(raw.name),
    type: typeOf(raw.type),
    typeDescription: textOrNull(raw.typeDescription),
    visibility: visibilityOf(raw.visibility),
    description: textOrNull(raw.description),
    imageUrl: textOrNull(raw.imageUrl),
    memberCount: count(raw.memberCount),
    startsAt: instantOrNull(raw.startsAt),
    endsAt: instantOrNull(raw.endsAt),
  };
}

export function normalizeMember(value: unknown): CircleMember {
  const raw = asRaw(value);
  return {
    playerId: text(raw.playerId),
    identity: identityRefOrNull(raw.identity),
    role: roleOrNull(raw.role) ?? 'Member',
    joinedUtc: instantOrNull(raw.joinedUtc),
    isMe: raw.isMe === true,
    derived: raw.derived === true,
    viaCircleName: textOrNull(raw.viaCircleName),
    ...optional('onProgramme', flag(raw.onProgramme)),
    programmeDisplay: oneOf(PROGRAMME_DISPLAYS, raw.programmeDisplay) ?? 'Default',
    bioOverride: textOrNull(raw.bioOverride),
  };
}

export function normalizeMembers(value: unknown): CircleMember[] {
  return list(value)
    .map(normalizeMember)
    .filter((member) => member.playerId !== '');
}

export function normalizeCombinedMember(value: unknown): CombinedMember {
  return { ...normalizeMember(value), circles: normalizeCircles(asRaw(value).circles) };
}

// A row of a kind this client cannot title is left out, as is one without a key.
export function normalizeCombinedRows(value: unknown): CombinedRow[] {
  return list(value).flatMap((raw: Raw) => {
    const type = oneOf(COMBINED_TYPES, raw.type);
    const key = text(raw.key);
    if (!type || !key) return [];
    const anchor = rawOrNull(raw.anchor) ? normalize(raw.anchor) : null;
    return [
      {
        key,
        type,
        anchor: anchor?.id ? anchor : null,
        circles: normalizeCircles(raw.circles),
        circleCount: count(raw.circleCount),
        memberCount: count(raw.memberCount),
      },
    ];
  });
}

export function normalizeSuggestions(value: unknown): LocationSuggestion[] {
  return list(value).flatMap((raw) => {
    const circle = normalize(raw.circle);
    return circle.id ? [{ circle, count: count(raw.count) }] : [];
  });
}
