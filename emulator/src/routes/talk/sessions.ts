// The calls on one session under sessions/{id}, each a row of the action table, and the recordings
// it serves.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requirePlayer } from '../accounts.ts';
import { ACTIONS, runAction } from './actions.ts';
import { BASE, baseOf } from './fields.ts';
import { sessionRecord } from './record.ts';
import { recordingWav } from './recordings.ts';
import { storedSession } from './store.ts';

interface ActionRequest {
  Params: { id: string };
  Body: Record<string, unknown> | undefined;
}

export function sessionRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  for (const action of Object.values(ACTIONS)) {
    app.route<ActionRequest>({
      method: action.method,
      url: `${BASE}/sessions/:id${action.path}`,
      ...(action.body ? jsonBody(action.body.properties, action.body.required) : {}),
      handler: async (request, reply) => {
        const playerId = requirePlayer(ctx, request);
        const row = storedSession(ctx, request.params.id);
        const language = runAction(ctx, action, row, playerId, request.body ?? {});
        if (language === 'none') return reply.code(204).send();
        return sessionRecord(ctx, row, playerId, { base: baseOf(request), language });
      },
    });
  }

  app.get<{ Params: { sessionId: string; file: string } }>(
    '/media/talk/:sessionId/:file',
    async (request, reply) => {
      const wav = recordingWav(ctx, request.params.sessionId, request.params.file);
      return reply.type('audio/wav').header('Cache-Control', 'max-age=31536000').send(wav);
    },
  );
}
