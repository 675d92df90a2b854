// Connections between two members: asked for as one identity, accepted, blocked or removed, with
// each side's own settings and its own way of seeing the other.
import type { FastifyInstance } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import { presentedRoutes } from './connections/presented.ts';
import { connectionRecord, recordRoutes } from './connections/records.ts';
import { settingsRoutes } from './connections/settings.ts';
import {
  acceptConnection,
  blockConnection,
  removeConnection,
  requestConnection,
} from './connections/steps.ts';
import { CONNECTIONS_SCHEMA } from './connections/store.ts';
import { connectionTestRoutes } from './connections/testRoutes.ts';
import { idField } from './terms/fields.ts';

export { storeConnection } from './connections/steps.ts';

const BASE = '/api/mobile/connections';

export const connections: Area = {
  name: 'connections',
  schema: CONNECTIONS_SCHEMA,
  routes(app, ctx) {
    recordRoutes(app, ctx);
    stepRoutes(app, ctx);
    settingsRoutes(app, ctx);
    presentedRoutes(app, ctx);
  },
  testRoutes: connectionTestRoutes,
};

function stepRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  const identityBody = { identityId: idField };

  app.post<{ Body: { targetPlayerId: string; identityId: string } }>(
    `${BASE}/request`,
    jsonBody({ ...identityBody, targetPlayerId: idField }, ['targetPlayerId', 'identityId']),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const { targetPlayerId, identityId } = request.body;
      const row = requestConnection(ctx, playerId, targetPlayerId, identityId);
      return connectionRecord(ctx, row, playerId);
    },
  );

  app.post<{ Params: { id: string }; Body: { identityId: string } }>(
    `${BASE}/:id/accept`,
    jsonBody(identityBody, ['identityId']),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const row = acceptConnection(ctx, playerId, request.params.id, request.body.identityId);
      return connectionRecord(ctx, row, playerId);
    },
  );

  app.post<{ Params: { id: string } }>(`${BASE}/:id/block`, async (request, reply) => {
    blockConnection(ctx, requirePlayer(ctx, request), request.params.id);
    return reply.code(204).send();
  });

  app.post<{ Params: { id: string } }>(`${BASE}/:id/remove`, async (request, reply) => {
    removeConnection(ctx, requirePlayer(ctx, request), request.params.id);
    return reply.code(204).send();
  });
}

// The members a member is connected with, once both sides agreed.
export function acceptedPartners(ctx: EmulatorContext, playerId: string): string[] {
  return ctx.db
    .prepare(
      `SELECT player_b FROM connections WHERE player_a = ? AND status = 'Accepted'
       UNION SELECT player_a FROM connections WHERE player_b = ? AND status = 'Accepted'`,
    )
    .pluck()
    .all(playerId, playerId) as string[];
}
