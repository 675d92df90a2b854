// Places: circles with a point and a radius. A member who opened the app inside one often enough
// (its locationJoinThreshold) is asked whether to join, even when the circle is not Public; they
// may say yes or not now. And the circles whose point lies in a map's view.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { requirePlayer } from '../accounts.ts';
import { queryOf } from '../terms/fields.ts';
import { addMembership, requireUsableIdentity } from './lifecycle.ts';
import { circleRecord } from './records.ts';
import { canSee, visibleCircle } from './rights.ts';
import { circlesWhere, storedCircle, type CircleRow } from './store.ts';
import { presenceOf } from './tree.ts';

interface VisitRow {
  circle_id: string;
  count: number;
}

// Counts visits the way the real service counts app opens inside a circle's area.
export function recordVisits(
  ctx: EmulatorContext,
  playerId: string,
  circleId: string,
  count: number,
) {
  storedCircle(ctx, circleId);
  ctx.db
    .prepare(
      `INSERT INTO circle_visits (player_id, circle_id, count) VALUES (?, ?, ?)
       ON CONFLICT (player_id, circle_id) DO UPDATE SET count = count + excluded.count`,
    )
    .run(playerId, circleId, count);
}

// Hidden places never suggest themselves: that would tell outsiders they exist.
function suggestionFor(ctx: EmulatorContext, playerId: string, visit: VisitRow) {
  const row = storedCircle(ctx, visit.circle_id);
  const due =
    row.geo !== null &&
    row.visibility !== 'Hidden' &&
    visit.count >= (row.details.locationJoinThreshold ?? 3) &&
    presenceOf(ctx, row, playerId) === null;
  return due ? row : null;
}

export function suggestedCircles(ctx: EmulatorContext, playerId: string) {
  const visits = ctx.db
    .prepare(
      `SELECT circle_id, count FROM circle_visits WHERE player_id = ? AND dismissed = 0
       ORDER BY count DESC, circle_id`,
    )
    .all(playerId) as VisitRow[];
  return visits.flatMap((visit) => {
    const row = suggestionFor(ctx, playerId, visit);
    return row ? [{ circle: circleRecord(ctx, row, playerId), count: visit.count }] : [];
  });
}

function standingSuggestion(ctx: EmulatorContext, playerId: string, id: string): CircleRow {
  const row = visibleCircle(ctx, id, playerId);
  const visit = ctx.db
    .prepare(
      'SELECT circle_id, count FROM circle_visits WHERE player_id = ? AND circle_id = ? AND dismissed = 0',
    )
    .get(playerId, row.id) as VisitRow | undefined;
  if (!visit || !suggestionFor(ctx, playerId, visit)) {
    throw fail(409, 'no_location_suggestion', 'This circle has not asked you to join.');
  }
  return row;
}

export function confirmLocationJoin(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  identityId: string,
) {
  const row = standingSuggestion(ctx, playerId, id);
  requireUsableIdentity(ctx, playerId, identityId);
  addMembership(ctx, row.id, playerId, identityId, 'Member');
  return row;
}

export function dismissLocationJoin(ctx: EmulatorContext, playerId: string, id: string): void {
  const row = standingSuggestion(ctx, playerId, id);
  stopSuggesting(ctx, playerId, row.id);
}

// A place the member said no to, or left, is not offered to them again.
export function stopSuggesting(ctx: EmulatorContext, playerId: string, circleId: string): void {
  ctx.db
    .prepare('UPDATE circle_visits SET dismissed = 1 WHERE player_id = ? AND circle_id = ?')
    .run(playerId, circleId);
}

function coordinate(value: string | undefined, field: string, limit: number): number {
  const number = Number(value);
  if (value === undefined || value.trim() === '' || !(Math.abs(number) <= limit)) {
    throw fail(400, 'invalid_request', `The field "${field}" is missing or not a coordinate.`, {
      field,
    });
  }
  return number;
}

interface Box {
  south?: string;
  west?: string;
  north?: string;
  east?: string;
}

// A box across the antimeridian has its west edge east of its east edge.
function inBox(row: CircleRow, box: Required<Record<keyof Box, number>>) {
  const { latitude, longitude } = row.geo!;
  const inLongitude =
    box.west <= box.east
      ? longitude >= box.west && longitude <= box.east
      : longitude >= box.west || longitude <= box.east;
  return latitude >= box.south && latitude <= box.north && inLongitude;
}

export function placeRoutes(app: FastifyInstance, ctx: EmulatorContext, base: string): void {
  app.get(`${base}/suggested`, async (request) =>
    suggestedCircles(ctx, requirePlayer(ctx, request)),
  );

  const text = { type: 'string' };
  app.get<{ Querystring: Box }>(
    `${base}/near`,
    queryOf({ south: text, west: text, north: text, east: text }),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const q = request.query;
      const box = {
        south: coordinate(q.south, 'south', 90),
        west: coordinate(q.west, 'west', 180),
        north: coordinate(q.north, 'north', 90),
        east: coordinate(q.east, 'east', 180),
      };
      return circlesWhere(ctx, 'geo IS NOT NULL ORDER BY created_utc, id')
        .filter((row) => inBox(row, box) && canSee(ctx, row, viewer))
        .map((row) => circleRecord(ctx, row, viewer));
    },
  );
}
