// The connection records as the client uses them. The service may leave fields out and send
// instants without a zone, so every answer passes through a normaliser here.
import { utcInstantOrNull } from '../foundation/transport';
import { asRaw, count, list, oneOf, text, textOrNull } from '../foundation/transport/serviceFields';
import { RESONANCE_NOTIFY_LEVELS, type NotifyLevel } from '../resonance/settings/records';

// The same three levels, with the same labels ("Off", "In-app", "System"), as resonance
// notifications.
export const NOTIFY_LEVELS = RESONANCE_NOTIFY_LEVELS;
export type { NotifyLevel };

export const CONNECTION_STATUSES = ['Pending', 'Accepted', 'Blocked'] as const;
export type ConnectionStatus = (typeof CONNECTION_STATUSES)[number];

export const LOCATION_SHARING = ['None', 'Approximate', 'Precise'] as const;
export type LocationSharing = (typeof LOCATION_SHARING)[number];

export const CONNECTION_NOTIFY_KINDS = [
  'locationRequests',
  'messages',
  'calls',
  'meetRequests',
] as const;
export type ConnectionNotifyKind = (typeof CONNECTION_NOTIFY_KINDS)[number];
export type ConnectionSettings = Record<ConnectionNotifyKind, NotifyLevel>;

export const PRESENTED_MODES = ['Theirs', 'BetweenUs', 'Everywhere'] as const;
export type PresentedMode = (typeof PRESENTED_MODES)[number];

export interface ConnectionOther {
  id: string;
  nickname: string | null; // screens show "Member" when missing
  imageUrl: string | null;
}

// One side of one step of the connection, and the identity it was made as.
export interface ConnectionTag {
  connectionEventId: string;
  playerId: string;
  identityId: string | null;
  identityName: string | null;
  taggedAt: string;
}

export interface ConnectionSharing {
  location: LocationSharing;
  locationAnyIdentity: boolean;
}

export interface Connection {
  id: string;
  // null for a state this client does not know: such a record shows in no group.
  status: ConnectionStatus | null;
  initiatedByMe: boolean;
  blockedByMe: boolean;
  other: ConnectionOther;
  createdUtc: string | null;
  updatedUtc: string | null;
  sharedCircles: { id: string; name: string }[];
  encounters: { pendingForMe: number; confirmedRealWorld: number };
  // Only in the full record (a single fetch or a write's answer), never in list items.
  tags?: ConnectionTag[];
  sharing?: ConnectionSharing;
  sharingRequestedUtc: string | null;
}

export interface PresentedOption {
  identity: { id: string; nickname: string };
  isTheirDefault: boolean;
  fromConnection: boolean;
  circles: { circleName: string }[];
}

export interface PresentedIdentities {
  mode: PresentedMode;
  chosen: string | null;
  options: PresentedOption[];
}

const instantOrNull = (value: unknown) => utcInstantOrNull(textOrNull(value));

// A tag without a moment cannot be placed in the history, so it is left out.
function normalizeTags(value: unknown): ConnectionTag[] {
  return list(value).flatMap((raw) => {
    const taggedAt = instantOrNull(raw.taggedAt);
    if (taggedAt === null) return [];
    return [
      {
        connectionEventId: text(raw.connectionEventId),
        playerId: text(raw.playerId),
        identityId: textOrNull(raw.identityId),
        identityName: textOrNull(raw.identityName),
        taggedAt,
      },
    ];
  });
}

export function normalizeSharing(value: unknown): ConnectionSharing {
  const raw = asRaw(value);
  return {
    location: oneOf(LOCATION_SHARING, raw.location) ?? 'None',
    locationAnyIdentity: raw.locationAnyIdentity === true,
  };
}

export function normalizeConnection(value: unknown): Connection {
  const raw = asRaw(value);
  const other = asRaw(raw.other);
  const encounters = asRaw(raw.encounters);
  return {
    id: text(raw.id),
    status: oneOf(CONNECTION_STATUSES, raw.status),
    initiatedByMe: raw.initiatedByMe === true,
    blockedByMe: raw.blockedByMe === true,
    other: {
      id: text(other.id),
      nickname: textOrNull(other.nickname),
      imageUrl: textOrNull(other.imageUrl),
    },
    createdUtc: instantOrNull(raw.createdUtc),
    updatedUtc: instantOrNull(raw.updatedUtc),
    sharedCircles: list(raw.sharedCircles).map((circle) => ({
      id: text(circle.id),
      name: text(circle.name),
    })),
    encounters: {
      pendingForMe: count(encounters.pendingForMe),
      confirmedRealWorld: count(encounters.confirmedRealWorld),
    },
    ...(Array.isArray(raw.tags) ? { tags: normalizeTags(raw.tags) } : {}),
    ...(raw.sharing && typeof raw.sharing === 'object'
      ? { sharing: normalizeSharing(raw.sharing) }
      : {}),
    sharingRequestedUtc: instantOrNull(raw.sharingRequestedUtc),
  };
}

// A list answer: records without an id can be neither shown nor acted on, so they are left out.
export function normalizeConnections(value: unknown): Connection[] {
  return Array.isArray(value)
    ? value.map(normalizeConnection).filter((connection) => connection.id !== '')
    : [];
}

// A kind the service leaves out reads as "In-app", the middle level: a choice row needs some
// level to mark as chosen.
const DEFAULT_NOTIFY: NotifyLevel = 'Quietly';

export function normalizeSettings(value: unknown): ConnectionSettings {
  const raw = asRaw(value);
  const settings = {} as ConnectionSettings;
  for (const kind of CONNECTION_NOTIFY_KINDS) {
    settings[kind] = oneOf(RESONANCE_NOTIFY_LEVELS, raw[kind]) ?? DEFAULT_NOTIFY;
  }
  return settings;
}

export function normalizePresented(value: unknown): PresentedIdentities {
  const raw = asRaw(value);
  return {
    mode: oneOf(PRESENTED_MODES, raw.mode) ?? 'Theirs',
    chosen: textOrNull(raw.chosen),
    options: list(raw.options)
      .map((option) => {
        const identity = asRaw(option.identity);
        return {
          identity: { id: text(identity.id), nickname: text(identity.nickname) },
          isTheirDefault: option.isTheirDefault === true,
          fromConnection: option.fromConnection === true,
          circles: list(option.circles).map((circle) => ({ circleName: text(circle.circleName) })),
        };
      })
      .filter((option) => option.identity.id !== ''),
  };
}
