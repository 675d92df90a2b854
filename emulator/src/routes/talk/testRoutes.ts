// Test controls: credentials for any provider user, ending a session as the service does, a
// meeting in person (which members start by being near each other, not by a call), and every
// transcript of a session.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { jsonBody } from '../../core/schemas.ts';
import { idField } from '../terms/fields.ts';
import { TRANSCRIPT_SOURCES, transcriptLines, transcriptsOf } from './content.ts';
import { credentials } from './entries.ts';
import { endSession, requireLive } from './life.ts';
import { systemLine } from './link.ts';
import { participantsOf, saveSession, storedSession } from './store.ts';
import { nicknameOf } from './targets.ts';

export function talkTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: { userId: string } }>(
    '/__test/talk/token',
    jsonBody({ userId: idField }, ['userId']),
    async (request) => credentials(ctx, request.body.userId),
  );

  app.post<{ Body: { sessionId: string } }>(
    '/__test/talk/end',
    jsonBody({ sessionId: idField }, ['sessionId']),
    async (request, reply) => {
      const row = storedSession(ctx, request.body.sessionId);
      requireLive(row);
      endSession(ctx, row, null);
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { sessionId: string } }>(
    '/__test/talk/real-life',
    jsonBody({ sessionId: idField }, ['sessionId']),
    async (request, reply) => {
      const row = storedSession(ctx, request.body.sessionId);
      requireLive(row);
      const now = utc(ctx.clock.now());
      row.details.realLife = { startedUtc: now, endedUtc: null, lastEvidenceUtc: now };
      if (!row.details.modesUsed.includes('RealLife')) row.details.modesUsed.push('RealLife');
      saveSession(ctx, row);
      const [first, second] = participantsOf(ctx, row.id).map((p) =>
        nicknameOf(ctx, p.identity_id),
      );
      systemLine(ctx, row, 'real_life_started', {
        ks_name: first,
        ...(second ? { ks_other: second } : {}),
      });
      return reply.code(204).send();
    },
  );

  app.get<{ Querystring: { sessionId?: string } }>('/__test/talk/transcripts', async (request) => {
    const row = storedSession(ctx, request.query.sessionId ?? '');
    const listed = transcriptsOf(ctx, row);
    return TRANSCRIPT_SOURCES.filter((source) => listed.some((t) => t.source === source)).map(
      (source) => ({
        ...listed.find((t) => t.source === source)!,
        lines: transcriptLines(ctx, row, source),
      }),
    );
  });
}
