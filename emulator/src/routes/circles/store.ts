// The circle tables: one row per circle (the columns lists and trees are queried by, the rest of
// the record as JSON details), one row per own membership (derived memberships are computed, never
// stored), and each member's visits inside a circle's place.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';

export const CIRCLES_SCHEMA = [
  `CREATE TABLE circles (
     id TEXT PRIMARY KEY,
     name TEXT NOT NULL,
     type TEXT NOT NULL,
     visibility TEXT NOT NULL,
     parent_id TEXT,
     root_id TEXT NOT NULL,
     created_utc TEXT NOT NULL,
     starts_at TEXT,
     ends_at TEXT,
     membership_reach INTEGER NOT NULL,
     geo TEXT,
     details TEXT NOT NULL
   );
   CREATE INDEX circles_parent ON circles (parent_id);
   CREATE TABLE circle_members (
     id TEXT PRIMARY KEY,
     circle_id TEXT NOT NULL,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     role TEXT NOT NULL,
     joined_utc TEXT NOT NULL,
     settings TEXT NOT NULL
   );
   CREATE UNIQUE INDEX circle_members_pair ON circle_members (circle_id, player_id);
   CREATE INDEX circle_members_player ON circle_members (player_id);
   CREATE TABLE circle_visits (
     player_id TEXT NOT NULL,
     circle_id TEXT NOT NULL,
     count INTEGER NOT NULL,
     dismissed INTEGER NOT NULL DEFAULT 0,
     PRIMARY KEY (player_id, circle_id)
   );`,
];

export const CIRCLE_TYPES = [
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
export const VISIBILITIES = ['Public', 'InviteOnly', 'Hidden', 'Published'] as const;
export const ROLES = [
  'Owner',
  'Organizer',
  'Moderator',
  'Member',
  'Facilitator',
  'Helper',
  'Webmaster',
  'HumanResources',
] as const;
export const LEVELS = ['Everyone', 'Connections', 'Nobody'] as const;
export const LOCATIONS = ['None', 'Approximate', 'Precise'] as const;

export type CircleType = (typeof CIRCLE_TYPES)[number];
export type Visibility = (typeof VISIBILITIES)[number];
export type Role = (typeof ROLES)[number];
export type Level = (typeof LEVELS)[number];

export interface Geo {
  latitude: number;
  longitude: number;
  radiusMeters: number;
}

// What a circle keeps beyond its queried columns; every field is optional in storage.
export interface CircleDetails {
  typeDescription?: string | null;
  description?: string | null;
  descriptionRich?: string | null;
  imageUrl?: string | null;
  timeZone?: string | null;
  locationJoinThreshold?: number;
  address?: Record<string, string | null> | null;
  ownedByIdentityId?: string | null;
  notificationsOffered?: boolean;
  sharingBy?: string | null;
  allowConnecting?: boolean;
  memberVisibility?: Level | null;
  memberVisibilityChoices?: Level[] | null;
  changeNoticeHours?: number;
  showFacilitatorsOnProgramme?: boolean;
  showHelpersOnProgramme?: boolean;
}

export interface CircleRow {
  id: string;
  name: string;
  type: CircleType;
  visibility: Visibility;
  parent_id: string | null;
  root_id: string;
  created_utc: string;
  starts_at: string | null;
  ends_at: string | null;
  membership_reach: number;
  geo: Geo | null;
  details: CircleDetails;
}

// A member's own choices in one circle; absent fields take the circle's defaults.
export interface MemberSettings {
  messages?: boolean;
  calls?: boolean;
  level?: Level;
  location?: (typeof LOCATIONS)[number];
  locationAnyIdentity?: boolean;
  allowChat?: boolean;
  allowConnecting?: boolean;
  introductionsOptIn?: boolean;
  programmeDisplay?: 'Default' | 'Shown' | 'Hidden';
  bioOverride?: string | null;
}

export interface MembershipRow {
  id: string;
  circle_id: string;
  player_id: string;
  identity_id: string;
  role: Role;
  joined_utc: string;
  settings: MemberSettings;
}

type Stored<T, K extends keyof T> = Omit<T, K> & { [key in K]: string | null };

function readCircle(row: Stored<CircleRow, 'geo' | 'details'> | undefined): CircleRow | undefined {
  if (!row) return undefined;
  return {
    ...row,
    geo: row.geo === null ? null : (JSON.parse(row.geo) as Geo),
    details: JSON.parse(row.details!) as CircleDetails,
  };
}

function readMembership(row: Stored<MembershipRow, 'settings'> | undefined) {
  return row ? { ...row, settings: JSON.parse(row.settings!) as MemberSettings } : undefined;
}

export function findCircle(ctx: EmulatorContext, id: string): CircleRow | undefined {
  return readCircle(ctx.db.prepare('SELECT * FROM circles WHERE id = ?').get(id) as never);
}

export function storedCircle(ctx: EmulatorContext, id: string): CircleRow {
  const row = findCircle(ctx, id);
  if (!row) throw circleNotFound();
  return row;
}

export function circleNotFound() {
  return fail(404, 'circle_not_found', 'That circle does not exist.');
}

export function childrenOf(ctx: EmulatorContext, id: string): CircleRow[] {
  const rows = ctx.db
    .prepare('SELECT * FROM circles WHERE parent_id = ? ORDER BY created_utc, id')
    .all(id) as never[];
  return rows.map((row) => readCircle(row)!);
}

export function circlesWhere(ctx: EmulatorContext, where: string, ...args: unknown[]) {
  const rows = ctx.db.prepare(`SELECT * FROM circles WHERE ${where}`).all(...args) as never[];
  return rows.map((row) => readCircle(row)!);
}

export function insertCircle(ctx: EmulatorContext, row: Omit<CircleRow, 'id'>): string {
  const id = randomUUID();
  ctx.db
    .prepare(
      `INSERT INTO circles (id, name, type, visibility, parent_id, root_id, created_utc, starts_at,
         ends_at, membership_reach, geo, details) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(
      id,
      row.name,
      row.type,
      row.visibility,
      row.parent_id,
      row.parent_id === null ? id : row.root_id,
      row.created_utc,
      row.starts_at,
      row.ends_at,
      row.membership_reach,
      row.geo === null ? null : JSON.stringify(row.geo),
      JSON.stringify(row.details),
    );
  return id;
}

export function saveCircle(ctx: EmulatorContext, row: CircleRow): void {
  ctx.db
    .prepare(
      `UPDATE circles SET name = ?, type = ?, visibility = ?, parent_id = ?, starts_at = ?,
         ends_at = ?, membership_reach = ?, geo = ?, details = ? WHERE id = ?`,
    )
    .run(
      row.name,
      row.type,
      row.visibility,
      row.parent_id,
      row.starts_at,
      row.ends_at,
      row.membership_reach,
      row.geo === null ? null : JSON.stringify(row.geo),
      JSON.stringify(row.details),
      row.id,
    );
}

// Deletes a circle with its rooms and sessions, their memberships and visits.
export function deleteCircleTree(ctx: EmulatorContext, id: string): void {
  for (const child of childrenOf(ctx, id)) deleteCircleTree(ctx, child.id);
  ctx.db.prepare('DELETE FROM circle_members WHERE circle_id = ?').run(id);
  ctx.db.prepare('DELETE FROM circle_visits WHERE circle_id = ?').run(id);
  ctx.db.prepare('DELETE FROM circles WHERE id = ?').run(id);
}

export function ownMembership(ctx: EmulatorContext, circleId: string, playerId: string) {
  return readMembership(
    ctx.db
      .prepare('SELECT * FROM circle_members WHERE circle_id = ? AND player_id = ?')
      .get(circleId, playerId) as never,
  );
}

export function membershipById(ctx: EmulatorContext, id: string) {
  return readMembership(
    ctx.db.prepare('SELECT * FROM circle_members WHERE id = ?').get(id) as never,
  );
}

export function membershipsOf(ctx: EmulatorContext, circleId: string): MembershipRow[] {
  const rows = ctx.db
    .prepare('SELECT * FROM circle_members WHERE circle_id = ? ORDER BY joined_utc, player_id')
    .all(circleId) as never[];
  return rows.map((row) => readMembership(row)!);
}

export function circleIdsOfPlayer(ctx: EmulatorContext, playerId: string): string[] {
  return ctx.db
    .prepare('SELECT circle_id FROM circle_members WHERE player_id = ?')
    .pluck()
    .all(playerId) as string[];
}

export function insertMembership(
  ctx: EmulatorContext,
  row: Omit<MembershipRow, 'id' | 'settings'>,
): MembershipRow {
  const id = randomUUID();
  ctx.db
    .prepare(
      `INSERT INTO circle_members (id, circle_id, player_id, identity_id, role, joined_utc,
         settings) VALUES (?, ?, ?, ?, ?, ?, '{}')`,
    )
    .run(id, row.circle_id, row.player_id, row.identity_id, row.role, row.joined_utc);
  return { ...row, id, settings: {} };
}

export function saveMembership(ctx: EmulatorContext, row: MembershipRow): void {
  ctx.db
    .prepare('UPDATE circle_members SET identity_id = ?, role = ?, settings = ? WHERE id = ?')
    .run(row.identity_id, row.role, JSON.stringify(row.settings), row.id);
}

export function deleteMembership(ctx: EmulatorContext, id: string): void {
  ctx.db.prepare('DELETE FROM circle_members WHERE id = ?').run(id);
}
