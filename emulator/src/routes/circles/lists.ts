// The reading calls: the caller's circles, one circle, its preview, its members and its rooms or
// sessions, each list in cursor pages.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { pageOf, readPageRequest } from '../../core/paging.ts';
import { requirePlayer } from '../accounts.ts';
import { queryOf } from '../terms/fields.ts';
import { circleRecord, memberRecord, previewRecord } from './records.ts';
import { canSee, requirePresence, visibleCircle } from './rights.ts';
import {
  childrenOf,
  circleIdsOfPlayer,
  CIRCLE_TYPES,
  storedCircle,
  type CircleRow,
  type CircleType,
} from './store.ts';
import { isActive, presenceOf, presencesIn } from './tree.ts';

export const BASE = '/api/mobile/circles';

// A page of the rows whose key sorts after the cursor, in key order.
export function keyedPage<T>(rows: T[], keyOf: (row: T) => string, query: unknown) {
  const { after, limit } = readPageRequest(query);
  const sorted = rows
    .map((row) => ({ row, key: keyOf(row) }))
    .filter(({ key }) => after === null || key > after)
    .sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  const page = pageOf(sorted.slice(0, limit + 1), limit, (entry) => entry.key);
  return { ...page, items: page.items.map((entry) => entry.row) };
}

// Every top-level circle the player is in, by their own membership or through a room or session.
export function topLevelCirclesOf(ctx: EmulatorContext, playerId: string): CircleRow[] {
  const roots = new Set<string>();
  for (const id of circleIdsOfPlayer(ctx, playerId)) roots.add(storedCircle(ctx, id).root_id);
  return [...roots]
    .map((id) => storedCircle(ctx, id))
    .filter((row) => presenceOf(ctx, row, playerId) !== null);
}

interface ListQuery {
  type?: CircleType;
  active?: 'true' | 'false';
}

const typeQuery = { type: { enum: CIRCLE_TYPES } };

export function listRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  // The most recently joined first; a cursor is the inverted join instant with the id.
  app.get<{ Querystring: ListQuery }>(
    BASE,
    queryOf({ ...typeQuery, active: { enum: ['true', 'false'] } }),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const { type, active } = request.query;
      const rows = topLevelCirclesOf(ctx, viewer).filter(
        (row) =>
          (type === undefined || row.type === type) &&
          (active === undefined || isActive(ctx, row) === (active === 'true')),
      );
      const keyOf = (row: CircleRow) =>
        `${9e15 - Date.parse(presenceOf(ctx, row, viewer)!.joinedUtc)} ${row.id}`;
      const page = keyedPage(rows, keyOf, request.query);
      return { ...page, items: page.items.map((row) => circleRecord(ctx, row, viewer)) };
    },
  );

  app.get<{ Params: { id: string } }>(`${BASE}/:id`, async (request) => {
    const viewer = requirePlayer(ctx, request);
    return circleRecord(ctx, visibleCircle(ctx, request.params.id, viewer), viewer);
  });

  app.get<{ Params: { id: string } }>(`${BASE}/:id/preview`, async (request) =>
    previewRecord(ctx, visibleCircle(ctx, request.params.id, null)),
  );

  app.get<{ Params: { id: string } }>(`${BASE}/:id/members`, async (request) => {
    const viewer = requirePlayer(ctx, request);
    const row = visibleCircle(ctx, request.params.id, viewer);
    requirePresence(ctx, row, viewer);
    const page = keyedPage(
      presencesIn(ctx, row),
      (p) => `${p.joinedUtc} ${p.playerId}`,
      request.query,
    );
    return { ...page, items: page.items.map((p) => memberRecord(ctx, row, p, viewer)) };
  });

  app.get<{ Params: { id: string }; Querystring: { type?: CircleType } }>(
    `${BASE}/:id/children`,
    queryOf(typeQuery),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const parent = visibleCircle(ctx, request.params.id, viewer);
      const { type } = request.query;
      const rows = childrenOf(ctx, parent.id).filter(
        (row) => (type === undefined || row.type === type) && canSee(ctx, row, viewer),
      );
      const page = keyedPage(rows, (row) => `${row.created_utc} ${row.id}`, request.query);
      return { ...page, items: page.items.map((row) => circleRecord(ctx, row, viewer)) };
    },
  );
}
