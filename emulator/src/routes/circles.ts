// Circles: families, friends, companies, networks, places, and events with their rooms and
// sessions; members under one of their identities with a role each.
import type { FastifyInstance } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import { CALLS } from './circles/calls.ts';
import { combinedRoutes } from './circles/combined.ts';
import { setCircleImage } from './circles/lifecycle.ts';
import { BASE, listRoutes } from './circles/lists.ts';
import { circleRecord } from './circles/records.ts';
import { requireManager, visibleCircle } from './circles/rights.ts';
import { CIRCLES_SCHEMA } from './circles/store.ts';
import { placeRoutes } from './circles/suggestions.ts';
import { circleTestRoutes } from './circles/testRoutes.ts';
import { storePicture } from './media.ts';

export const circles: Area = {
  name: 'circles',
  schema: CIRCLES_SCHEMA,
  routes(app, ctx) {
    listRoutes(app, ctx);
    placeRoutes(app, ctx, BASE);
    combinedRoutes(app, ctx, BASE);
    callRoutes(app, ctx);
    imageRoutes(app, ctx);
  },
  testRoutes: circleTestRoutes,
};

interface CallRequest {
  Params: { id?: string; playerId?: string };
  Body: unknown;
}

function callRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  for (const call of Object.values(CALLS)) {
    app.route<CallRequest>({
      method: call.method,
      url: `${BASE}${call.path}`,
      ...(call.body ? jsonBody(call.body.properties, call.body.required) : {}),
      handler: async (request, reply) => {
        const answer = call.run(ctx, {
          playerId: requirePlayer(ctx, request),
          circleId: request.params.id ?? '',
          otherId: request.params.playerId ?? '',
          body: request.body ?? {},
        });
        return answer === null ? reply.code(204).send() : answer;
      },
    });
  }
}

function imageRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  const managed = (playerId: string, id: string) => {
    const row = visibleCircle(ctx, id, playerId);
    requireManager(ctx, row, playerId);
    return row;
  };

  app.post<{ Params: { id: string } }>(`${BASE}/:id/image`, async (request) => {
    const playerId = requirePlayer(ctx, request);
    const row = managed(playerId, request.params.id);
    const saved = setCircleImage(ctx, row, await storePicture(ctx, playerId, request));
    return circleRecord(ctx, saved, playerId);
  });

  app.delete<{ Params: { id: string } }>(`${BASE}/:id/image`, async (request) => {
    const playerId = requirePlayer(ctx, request);
    const saved = setCircleImage(ctx, managed(playerId, request.params.id), null);
    return circleRecord(ctx, saved, playerId);
  });
}
