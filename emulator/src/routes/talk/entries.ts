// The talk calls that name a target or a session in their body: credentials, opening, heartbeats,
// leaving, writing, ending, and the player's list of sessions.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { pageOf, readPageRequest } from '../../core/paging.ts';
import { jsonBody } from '../../core/schemas.ts';
import { issueTalkToken, TALK_API_KEY } from '../../provider/index.ts';
import { requirePlayer } from '../accounts.ts';
import { idField } from '../terms/fields.ts';
import { BASE, baseOf, languageField, modeField, targetFields } from './fields.ts';
import {
  endSession,
  heartbeat,
  joinSession,
  leaveSession,
  requireLive,
  requireParticipant,
} from './life.ts';
import { openConversation, type OpenBody } from './opening.ts';
import { sessionRecord } from './record.ts';
import { liveSessionOf, participantOf, sessionsOfPlayer, storedSession } from './store.ts';
import { speakingIdentity, targetFor, usableIdentity } from './targets.ts';

export function credentials(ctx: EmulatorContext, userId: string) {
  const { token } = issueTalkToken(ctx, { userId, apiKey: TALK_API_KEY });
  return { token, apiKey: TALK_API_KEY, userId };
}

const sessionIdField = { sessionId: idField, gameSessionId: targetFields.gameSessionId };
const targetRequired = ['targetKind', 'targetId'];

export function entryRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: { identityId?: string } }>(`${BASE}/token`, async (request) => {
    const playerId = requirePlayer(ctx, request);
    const identityId = request.query.identityId ?? '';
    if (!usableIdentity(ctx, playerId, identityId)) {
      throw fail(404, 'identity_not_found', 'There is no such identity.');
    }
    return credentials(ctx, identityId);
  });

  const openFields = {
    ...targetFields,
    mode: modeField,
    language: languageField,
    startIfNone: { type: 'boolean' },
  };
  app.post<{ Body: OpenBody }>(
    `${BASE}/open`,
    jsonBody(openFields, targetRequired),
    async (request) =>
      openConversation(ctx, requirePlayer(ctx, request), request.body, {
        base: baseOf(request),
      }),
  );

  app.post<{ Body: OpenBody }>(
    `${BASE}/sessions/ensure`,
    jsonBody({ ...targetFields, language: languageField }, targetRequired),
    async (request) =>
      openConversation(
        ctx,
        requirePlayer(ctx, request),
        { ...request.body, mode: 'Text', startIfNone: true },
        { base: baseOf(request) },
      ),
  );

  app.post<{ Body: { sessionId: string; mode: string; talkSeconds: number } }>(
    `${BASE}/heartbeat`,
    jsonBody({ ...sessionIdField, mode: modeField, talkSeconds: { type: 'number', minimum: 0 } }, [
      'sessionId',
      'mode',
    ]),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const row = storedSession(ctx, request.body.sessionId);
      heartbeat(ctx, row, playerId, request.body.mode, Math.floor(request.body.talkSeconds ?? 0));
      return sessionRecord(ctx, row, playerId, { base: baseOf(request) });
    },
  );

  app.post<{ Body: { sessionId: string } }>(
    `${BASE}/leave`,
    jsonBody(sessionIdField, ['sessionId']),
    async (request, reply) => {
      const playerId = requirePlayer(ctx, request);
      const row = storedSession(ctx, request.body.sessionId);
      requireParticipant(ctx, row, playerId);
      leaveSession(ctx, row, playerId);
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { targetKind: string; targetId: string; identityId?: string } }>(
    `${BASE}/wrote`,
    jsonBody({ ...targetFields, sentUtc: { type: 'string', maxLength: 40 } }, targetRequired),
    async (request, reply) => {
      const playerId = requirePlayer(ctx, request);
      const { targetKind, targetId, identityId } = request.body;
      const target = targetFor(ctx, playerId, targetKind, targetId);
      const row = liveSessionOf(ctx, target.kind, target.id);
      if (row) {
        const mode = participantOf(ctx, row.id, playerId)?.mode ?? 'Text';
        const speaking = speakingIdentity(ctx, target, playerId, identityId);
        joinSession(ctx, row, playerId, speaking, mode);
      }
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { targetKind: string; targetId: string } }>(
    `${BASE}/away`,
    jsonBody(targetFields, targetRequired),
    async (request, reply) => {
      const playerId = requirePlayer(ctx, request);
      const target = targetFor(ctx, playerId, request.body.targetKind, request.body.targetId);
      const row = liveSessionOf(ctx, target.kind, target.id);
      if (row) leaveSession(ctx, row, playerId);
      return reply.code(204).send();
    },
  );

  app.post<{ Body: { sessionId: string } }>(
    `${BASE}/end`,
    jsonBody({ sessionId: idField }, ['sessionId']),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const row = storedSession(ctx, request.body.sessionId);
      const participant = requireParticipant(ctx, row, playerId);
      requireLive(row);
      endSession(ctx, row, participant.identity_id);
      return sessionRecord(ctx, row, playerId, { base: baseOf(request) });
    },
  );

  app.get<{ Querystring: Record<string, string | undefined> }>(
    `${BASE}/sessions`,
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const { modes, targetKind, targetId } = request.query;
      const page = readPageRequest(request.query, 30);
      const wanted = modes ? modes.split(',').filter(Boolean) : null;
      const keyOf = (row: { started_utc: string; id: string }) => `${row.started_utc} ${row.id}`;
      const rows = sessionsOfPlayer(ctx, playerId)
        .filter((row) => !wanted || row.details.modesUsed.some((m) => wanted.includes(m)))
        // The target narrows the list only when both its kind and id are given.
        .filter(
          (row) =>
            !targetKind ||
            !targetId ||
            (row.target_kind === targetKind && row.target_id === targetId),
        )
        .filter((row) => page.after === null || keyOf(row) < page.after)
        .slice(0, page.limit + 1);
      const { items, nextCursor } = pageOf(rows, page.limit, keyOf);
      const base = baseOf(request);
      return { items: items.map((row) => sessionRecord(ctx, row, playerId, { base })), nextCursor };
    },
  );
}
