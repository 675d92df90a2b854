// GET /api/mobile/resonance/engines/{key}/reading: an engine's reading of a day (today unless
// asked) for the caller.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../../core/area.ts';
import { requirePlayer } from '../../accounts.ts';
import { queryOf } from '../../terms/fields.ts';
import { checkedDay, readingOf } from './reading.ts';

export function readingRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Params: { key: string }; Querystring: { date?: string } }>(
    '/api/mobile/resonance/engines/:key/reading',
    queryOf({ date: { type: 'string', maxLength: 20 } }),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      return readingOf(ctx, playerId, request.params.key, checkedDay(request.query.date));
    },
  );
}
