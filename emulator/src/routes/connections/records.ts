// A connection as one of its members sees it, and the member's list of connections: the most
// recently changed first, so an accepted request rises to the top on the next refresh.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utcWithoutZone } from '../../core/clock.ts';
import { pageOf, readPageRequest } from '../../core/paging.ts';
import { requirePlayer } from '../accounts.ts';
import { sharedCircles } from '../circles/shared.ts';
import { idField, queryOf } from '../terms/fields.ts';
import { shownIdentity } from './presented.ts';
import { sharingOf } from './settings.ts';
import {
  CONNECTION_STATUSES,
  otherParty,
  partyConnection,
  sideOf,
  type ConnectionRow,
  type ConnectionStatus,
} from './store.ts';
import { tagsOf } from './tags.ts';

export function connectionItem(ctx: EmulatorContext, row: ConnectionRow, viewer: string) {
  const mine = sideOf(ctx, row.id, viewer);
  const shown = shownIdentity(ctx, row, viewer);
  return {
    id: row.id,
    status: row.status,
    initiatedByMe: row.player_a === viewer,
    blockedByMe: mine.blocked === 1,
    other: {
      id: otherParty(row, viewer),
      nickname: shown.nickname,
      ...(shown.image_url === null ? {} : { imageUrl: shown.image_url }),
    },
    // The real service leaves the zone out of some instants; the client adds it.
    createdUtc: utcWithoutZone(new Date(row.requested_utc)),
    updatedUtc: row.updated_utc,
    sharedCircles: sharedCircles(ctx, viewer, otherParty(row, viewer)),
    // Encounters come with their own area.
    encounters: { pendingForMe: 0, confirmedRealWorld: 0 },
    sharingRequestedUtc: mine.sharing_requested_utc,
  };
}

export function connectionRecord(ctx: EmulatorContext, row: ConnectionRow, viewer: string) {
  return {
    ...connectionItem(ctx, row, viewer),
    tags: tagsOf(ctx, row.id),
    sharing: sharingOf(sideOf(ctx, row.id, viewer)),
  };
}

interface ListQuery {
  status?: ConnectionStatus;
  circle?: string;
}

// Rows sort by (updated_utc, id) descending; instants are all of one length, so the joined text
// sorts like the pair, and a cursor is that text of a page's last row.
const sortKey = (row: ConnectionRow) => `${row.updated_utc} ${row.id}`;

export function recordRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: ListQuery }>(
    '/api/mobile/connections',
    queryOf({ status: { enum: CONNECTION_STATUSES }, circle: idField }),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const { after, limit } = readPageRequest(request.query);
      const status = request.query.status ?? null;
      const circle = request.query.circle ?? null;
      const rows = ctx.db
        .prepare(
          `SELECT c.* FROM connections c
           JOIN connection_sides s ON s.connection_id = c.id AND s.player_id = ?
           WHERE (? IS NULL OR c.status = ?) AND (? IS NULL OR c.updated_utc || ' ' || c.id < ?)
             AND (? IS NULL OR (SELECT COUNT(*) FROM circle_members m WHERE m.circle_id = ?
                                AND m.player_id IN (c.player_a, c.player_b)) = 2)
           ORDER BY c.updated_utc DESC, c.id DESC LIMIT ?`,
        )
        .all(viewer, status, status, after, after, circle, circle, limit + 1) as ConnectionRow[];
      const page = pageOf(rows, limit, sortKey);
      return { ...page, items: page.items.map((row) => connectionItem(ctx, row, viewer)) };
    },
  );

  app.get<{ Params: { id: string } }>('/api/mobile/connections/:id', async (request) => {
    const viewer = requirePlayer(ctx, request);
    return connectionRecord(ctx, partyConnection(ctx, viewer, request.params.id), viewer);
  });
}
