// The presence records as the client uses them. The service may leave fields out, so every answer
// passes through a normaliser here and screens never test for missing fields.
import { utcInstantOrNull } from '../foundation/transport';
import {
  asRaw,
  identityRefOrNull,
  list,
  numberOrNull,
  oneOf,
  rawOrNull,
  text,
  textOrNull,
  type IdentityRef,
  type Raw,
} from '../foundation/transport/serviceFields';

export const PRESENCE_SOURCES = ['Web', 'Phone'] as const;
export type PresenceSource = (typeof PRESENCE_SOURCES)[number];

export const REPORT_REASONS = ['open', 'manual', 'background'] as const;
export type ReportReason = (typeof REPORT_REASONS)[number];

export const SHARED_LEVELS = ['Precise', 'Approximate'] as const;
export type SharedLevel = (typeof SHARED_LEVELS)[number];

export interface Coordinates {
  latitude: number;
  longitude: number;
  accuracyMeters: number | null;
}

// What is sent with a report.
export interface PresenceReportInput extends Coordinates {
  source: PresenceSource;
  reason: ReportReason;
}

// The service's answer to a report.
export interface PresenceReport {
  latitude: number | null;
  longitude: number | null;
  accuracyMeters: number | null;
  source: PresenceSource | null;
  reason: ReportReason | null;
  reportedUtc: string | null;
}

export type PresenceIdentity = IdentityRef;

export interface NearbyPerson {
  playerId: string;
  identity: PresenceIdentity | null;
  connectionId: string | null; // null for someone who is only a circle mate
  distanceBand: string; // "here" for right here; any other value means nearby
}

export interface NearbyAnswer {
  items: NearbyPerson[];
  active: boolean;
}

// A box on the map in degrees.
export interface AreaBox {
  south: number;
  west: number;
  north: number;
  east: number;
}

export interface OwnPresence {
  active: boolean;
  exact: Coordinates | null; // only while an exact position is shared
  cell: AreaBox | null;
  around: AreaBox | null;
}

export interface SharedLocation {
  playerId: string;
  connectionId: string | null;
  circleId: string | null;
  level: SharedLevel;
  latitude: number;
  longitude: number;
  accuracyMeters: number | null; // for "Precise"
  areaRadiusMeters: number | null; // for "Approximate"
  identity: PresenceIdentity | null;
}

const isLatitude = (value: number | null) => value !== null && value >= -90 && value <= 90;
const isLongitude = (value: number | null) => value !== null && value >= -180 && value <= 180;
const nonNegative = (value: unknown) => {
  const n = numberOrNull(value);
  return n !== null && n >= 0 ? n : null;
};

export const isHere = (person: Pick<NearbyPerson, 'distanceBand'>) =>
  person.distanceBand === 'here';

export function normalizeReport(value: unknown): PresenceReport {
  const raw = asRaw(value);
  const latitude = numberOrNull(raw.latitude);
  const longitude = numberOrNull(raw.longitude);
  return {
    latitude: isLatitude(latitude) ? latitude : null,
    longitude: isLongitude(longitude) ? longitude : null,
    accuracyMeters: nonNegative(raw.accuracyMeters),
    source: oneOf(PRESENCE_SOURCES, raw.source),
    reason: oneOf(REPORT_REASONS, raw.reason),
    reportedUtc: utcInstantOrNull(textOrNull(raw.reportedUtc)),
  };
}

// People without a player id can be neither shown nor met, so they are left out.
export function normalizeNearby(value: unknown): NearbyAnswer {
  const raw = asRaw(value);
  return {
    items: list(raw.items).flatMap((item) =>
      textOrNull(item.playerId)
        ? [
            {
              playerId: text(item.playerId),
              identity: identityRefOrNull(item.identity),
              connectionId: textOrNull(item.connectionId),
              distanceBand: text(item.distanceBand) || 'near',
            },
          ]
        : [],
    ),
    active: raw.active === true,
  };
}

function coordinates(raw: Raw): Coordinates | null {
  const latitude = numberOrNull(raw.latitude);
  const longitude = numberOrNull(raw.longitude);
  if (!isLatitude(latitude) || !isLongitude(longitude)) return null;
  return {
    latitude: latitude!,
    longitude: longitude!,
    accuracyMeters: nonNegative(raw.accuracyMeters),
  };
}

function areaBox(value: unknown): AreaBox | null {
  const raw = rawOrNull(value);
  if (!raw) return null;
  const south = numberOrNull(raw.south);
  const west = numberOrNull(raw.west);
  const north = numberOrNull(raw.north);
  const east = numberOrNull(raw.east);
  if (south === null || west === null || north === null || east === null) return null;
  return { south, west, north, east };
}

// Without `active` nothing else is meaningful, so an inactive answer carries no area.
export function normalizeOwnPresence(value: unknown): OwnPresence {
  const raw = asRaw(value);
  if (raw.active !== true) return { active: false, exact: null, cell: null, around: null };
  const exact = rawOrNull(raw.exact);
  return {
    active: true,
    exact: exact ? coordinates(exact) : null,
    cell: areaBox(raw.cell),
    around: areaBox(raw.around),
  };
}

// A location without a level this client knows or without a place on the map cannot be drawn.
export function normalizeSharedLocations(value: unknown): SharedLocation[] {
  return list(asRaw(value).items).flatMap((item) => {
    const level = oneOf(SHARED_LEVELS, item.level);
    const place = coordinates(item);
    if (!level || !place || !textOrNull(item.playerId)) return [];
    return [
      {
        playerId: text(item.playerId),
        connectionId: textOrNull(item.connectionId),
        circleId: textOrNull(item.circleId),
        level,
        latitude: place.latitude,
        longitude: place.longitude,
        accuracyMeters: level === 'Precise' ? place.accuracyMeters : null,
        areaRadiusMeters: level === 'Approximate' ? nonNegative(item.areaRadiusMeters) : null,
        identity: identityRefOrNull(item.identity),
      },
    ];
  });
}
