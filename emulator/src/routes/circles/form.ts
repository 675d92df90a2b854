// The fields a circle is created or changed with, checked as the circle form checks them, and
// turned into what the tables keep. A change is checked as the whole circle it would make.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { mayUseIdentity } from '../terms/scopes.ts';
import {
  CIRCLE_TYPES,
  LEVELS,
  VISIBILITIES,
  type CircleDetails,
  type CircleRow,
  type Geo,
} from './store.ts';
import { depthOf, effectiveWindow } from './tree.ts';

export interface CircleForm {
  name: string;
  type: CircleRow['type'];
  visibility: CircleRow['visibility'];
  description?: string | null;
  typeDescription?: string | null;
  descriptionRich?: string | null;
  startsAt?: string | null;
  endsAt?: string | null;
  timeZone?: string | null;
  changeNoticeHours?: number | null;
  membershipReach?: number | null;
  showFacilitatorsOnProgramme?: boolean | null;
  showHelpersOnProgramme?: boolean | null;
  geo?: Geo | null;
  locationJoinThreshold?: number | null;
  ownedByIdentityId?: string | null;
  address?: Record<string, string | null> | null;
}

// What only a change carries, beyond the form.
export interface CirclePatch extends Partial<CircleForm> {
  clearWindow?: boolean;
  clearGeo?: boolean;
  clearOwnedByIdentity?: boolean;
  notificationsOffered?: boolean;
  sharingBy?: 'Owner' | 'Organizers' | 'Members';
  allowConnecting?: boolean;
  memberVisibility?: (typeof LEVELS)[number] | null;
  memberVisibilityChoices?: (typeof LEVELS)[number][] | null;
  parentCircleId?: string | null;
}

const text = (maxLength: number) => ({ type: ['string', 'null'], maxLength });
const flag = { type: ['boolean', 'null'] };
const whole = { type: ['integer', 'null'] };

export const FORM_FIELDS = {
  name: { type: 'string', maxLength: 200 },
  type: { enum: CIRCLE_TYPES },
  visibility: { enum: VISIBILITIES },
  description: text(2000),
  typeDescription: text(1000),
  descriptionRich: text(100_000),
  startsAt: text(64),
  endsAt: text(64),
  timeZone: text(64),
  changeNoticeHours: whole,
  membershipReach: whole,
  showFacilitatorsOnProgramme: flag,
  showHelpersOnProgramme: flag,
  geo: {
    type: ['object', 'null'],
    required: ['latitude', 'longitude', 'radiusMeters'],
    properties: {
      latitude: { type: 'number' },
      longitude: { type: 'number' },
      radiusMeters: { type: 'number' },
    },
  },
  locationJoinThreshold: whole,
  ownedByIdentityId: text(200),
  address: {
    type: ['object', 'null'],
    additionalProperties: text(200),
  },
};

export const PATCH_FIELDS = {
  ...FORM_FIELDS,
  clearWindow: { type: 'boolean' },
  clearGeo: { type: 'boolean' },
  clearOwnedByIdentity: { type: 'boolean' },
  notificationsOffered: { type: 'boolean' },
  sharingBy: { enum: ['Owner', 'Organizers', 'Members'] },
  allowConnecting: { type: 'boolean' },
  memberVisibility: { enum: [...LEVELS, null] },
  memberVisibilityChoices: { type: ['array', 'null'], items: { enum: LEVELS }, uniqueItems: true },
  parentCircleId: text(200),
};

const invalid = (code: string, message: string) => fail(400, code, message);

function trimmed(value: string | null | undefined): string | null {
  const t = value?.trim() ?? '';
  return t === '' ? null : t;
}

function checkedName(name: string): string {
  const t = name.trim();
  if (t.length < 2 || t.length > 80) {
    throw invalid('circle_name_invalid', 'A circle’s name has 2 to 80 characters.');
  }
  return t;
}

function instant(value: string | null | undefined): string | null {
  if (value === null || value === undefined || value.trim() === '') return null;
  const ms = Date.parse(value.endsWith('Z') || /[+-]\d\d:\d\d$/.test(value) ? value : `${value}Z`);
  if (Number.isNaN(ms)) throw invalid('circle_window_invalid', 'Use an ISO date and time.');
  return new Date(ms).toISOString();
}

function checkedWindow(form: CircleForm, parent: CircleRow | null, ctx: EmulatorContext) {
  const startsAt = instant(form.startsAt);
  const endsAt = instant(form.endsAt);
  if (startsAt && endsAt && endsAt < startsAt) {
    throw invalid('circle_window_invalid', 'The end is before the start.');
  }
  if (parent) {
    const bounds = effectiveWindow(ctx, parent);
    if (
      (startsAt && bounds.startsAt && startsAt < bounds.startsAt) ||
      (endsAt && bounds.endsAt && endsAt > bounds.endsAt)
    ) {
      throw invalid('circle_window_outside', `Outside the window of ${parent.name}.`);
    }
  }
  return { startsAt, endsAt };
}

function checkedGeo(geo: Geo | null | undefined): Geo | null {
  if (!geo) return null;
  const { latitude, longitude, radiusMeters } = geo;
  if (
    Math.abs(latitude) > 90 ||
    Math.abs(longitude) > 180 ||
    !(radiusMeters > 0) ||
    radiusMeters > 100_000
  ) {
    throw invalid(
      'circle_geo_invalid',
      'Latitude, longitude, and a radius between 1 and 100000 m.',
    );
  }
  return { latitude, longitude, radiusMeters };
}

function inRange(value: number | null | undefined, min: number, max: number, fallback: number) {
  if (value === null || value === undefined) return fallback;
  if (value < min || value > max) return null;
  return value;
}

function checkedTimeZone(zone: string | null | undefined, parent: CircleRow | null) {
  const t = trimmed(zone);
  if (t === null || parent) return null;
  try {
    new Intl.DateTimeFormat('en', { timeZone: t });
  } catch {
    throw invalid('time_zone_invalid', 'That time zone is not known.');
  }
  return t;
}

function checkedAddress(address: CircleForm['address'], type: string) {
  if (!address || (type !== 'Event' && type !== 'Location')) return null;
  const countryCode = trimmed(address.countryCode)?.toUpperCase() ?? null;
  if (countryCode !== null && !/^[A-Z]{2}$/.test(countryCode)) {
    throw invalid('address_invalid', 'A country code has two letters, as on a passport.');
  }
  const fields = ['recipient', 'line1', 'line2', 'postalCode', 'city', 'region'];
  return { ...Object.fromEntries(fields.map((f) => [f, trimmed(address[f])])), countryCode };
}

function checkedType(form: CircleForm, parent: CircleRow | null, ctx: EmulatorContext) {
  if (!parent) return form.type;
  const depth = depthOf(ctx, parent);
  const allowed = depth === 0 ? ['Location', 'Event'] : depth === 1 ? ['Event'] : [];
  if (!allowed.includes(form.type)) {
    throw invalid(
      'circle_type_invalid',
      depth > 1
        ? 'A session cannot have rooms or sessions of its own.'
        : 'Inside a circle there are rooms (Location) and sessions (Event).',
    );
  }
  return form.type;
}

function checkedTypeDescription(form: CircleForm): string | null {
  if (form.type !== 'Other') return null;
  const t = trimmed(form.typeDescription);
  if (t === null || t.length < 2 || t.length > 200) {
    throw invalid('type_description_invalid', 'Describe what kind of circle this is (2 to 200).');
  }
  return t;
}

// The queried columns and the form's part of the details.
export function checkedForm(
  ctx: EmulatorContext,
  playerId: string,
  form: CircleForm,
  parent: CircleRow | null,
  keptOwner: string | null = null,
) {
  const type = checkedType(form, parent, ctx);
  if (form.visibility === 'Published' && parent) {
    throw invalid('visibility_invalid', 'Only a top-level circle can be published.');
  }
  const description = trimmed(form.description);
  if (description !== null && description.length > 500) {
    throw invalid('description_invalid', 'A description has at most 500 characters.');
  }
  const threshold = inRange(form.locationJoinThreshold, 1, 20, 3);
  if (threshold === null) throw invalid('threshold_invalid', 'Between 1 and 20.');
  const maxReach = parent ? Math.min(2, depthOf(ctx, parent) + 1) : 0;
  const reach = inRange(form.membershipReach, 0, maxReach, Math.min(1, maxReach));
  if (reach === null) {
    throw invalid('membership_reach_invalid', `Membership reaches 0 to ${maxReach} levels up.`);
  }
  const owner = trimmed(form.ownedByIdentityId);
  if (owner !== null && owner !== keptOwner && !mayUseIdentity(ctx, playerId, owner)) {
    throw fail(403, 'identity_not_yours', 'A circle can belong only to an identity of yours.');
  }
  const { startsAt, endsAt } = checkedWindow(form, parent, ctx);
  const details: CircleDetails = {
    typeDescription: checkedTypeDescription(form),
    description,
    descriptionRich: trimmed(form.descriptionRich),
    timeZone: checkedTimeZone(form.timeZone, parent),
    locationJoinThreshold: threshold,
    address: checkedAddress(form.address, type),
    ownedByIdentityId: owner,
    changeNoticeHours: inRange(form.changeNoticeHours, 1, 24 * 14, 48) ?? 48,
    showFacilitatorsOnProgramme: form.showFacilitatorsOnProgramme ?? true,
    showHelpersOnProgramme: form.showHelpersOnProgramme ?? false,
  };
  return {
    name: checkedName(form.name),
    type,
    visibility: form.visibility,
    starts_at: startsAt,
    ends_at: endsAt,
    membership_reach: reach,
    geo: checkedGeo(form.geo),
    details,
  };
}

// The form a circle would be filled in with now, to lay a change over.
export function formOf(row: CircleRow): CircleForm {
  return {
    ...row.details,
    name: row.name,
    type: row.type,
    visibility: row.visibility,
    startsAt: row.starts_at,
    endsAt: row.ends_at,
    membershipReach: row.membership_reach,
    geo: row.geo,
  };
}

export function patchedForm(row: CircleRow, patch: CirclePatch): CircleForm {
  const defined = Object.fromEntries(Object.entries(patch).filter(([, v]) => v !== undefined));
  return {
    ...formOf(row),
    ...defined,
    ...(patch.clearWindow ? { startsAt: null, endsAt: null } : {}),
    ...(patch.clearGeo ? { geo: null } : {}),
    ...(patch.clearOwnedByIdentity ? { ownedByIdentityId: null } : {}),
  };
}
