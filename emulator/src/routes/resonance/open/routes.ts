// The calls on resonances, and the test controls that compute them now or act as a member.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../../core/area.ts';
import { pageOf, readPageRequest } from '../../../core/paging.ts';
import { jsonBody } from '../../../core/schemas.ts';
import { requirePlayer } from '../../accounts.ts';
import { requireMember } from '../../connections/steps.ts';
import { given } from '../../connections/testRoutes.ts';
import { idField, queryOf } from '../../terms/fields.ts';
import { computeResonances } from './compute.ts';
import { resonanceRecord } from './records.ts';
import {
  CONNECTED,
  matchesOf,
  memberResonances,
  OPEN,
  partyResonance,
  stateOf,
  type ResonanceRow,
} from './store.ts';
import { answerResonance, askToReveal, compareConnection, type AnswerBody } from './steps.ts';

const BASE = '/api/mobile/resonance';

const answerFields = {
  yes: { type: 'boolean' },
  identityIds: { type: 'array', maxItems: 50, items: idField },
  allIdentities: { type: 'boolean' },
};

const sortKey = (row: ResonanceRow) => `${row.computed_utc} ${row.id}`;

// The member's resonances that are open or connected, the newest first; closed ones live on in
// the history of later ones, comparisons on their connection.
function listed(ctx: EmulatorContext, playerId: string, engine: string | undefined) {
  return memberResonances(ctx, playerId).filter(
    (row) =>
      row.kind === 'Found' &&
      [OPEN, CONNECTED].includes(stateOf(ctx, row)) &&
      (engine === undefined || matchesOf(row).some((match) => match.key === engine)),
  );
}

export function openResonanceRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: { engine?: string } }>(
    BASE,
    queryOf({ engine: idField }),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const { after, limit } = readPageRequest(request.query);
      const rows = listed(ctx, viewer, request.query.engine).filter(
        (row) => after === null || sortKey(row) < after,
      );
      const page = pageOf(rows.slice(0, limit + 1), limit, sortKey);
      return { ...page, items: page.items.map((row) => resonanceRecord(ctx, row, viewer)) };
    },
  );

  app.get<{ Params: { id: string } }>(`${BASE}/:id`, async (request) => {
    const viewer = requirePlayer(ctx, request);
    return resonanceRecord(ctx, partyResonance(ctx, viewer, request.params.id), viewer);
  });

  app.post<{ Params: { id: string }; Body: AnswerBody }>(
    `${BASE}/:id/answer`,
    jsonBody(answerFields, ['yes']),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const row = answerResonance(ctx, viewer, request.params.id, request.body);
      return resonanceRecord(ctx, row, viewer);
    },
  );

  app.post<{ Params: { id: string } }>(`${BASE}/:id/reveal`, async (request) => {
    const viewer = requirePlayer(ctx, request);
    return resonanceRecord(ctx, askToReveal(ctx, viewer, request.params.id), viewer);
  });

  app.post<{ Params: { id: string } }>('/api/mobile/connections/:id/compare', async (request) => {
    const viewer = requirePlayer(ctx, request);
    return resonanceRecord(ctx, compareConnection(ctx, viewer, request.params.id), viewer);
  });
}

interface ActBody extends Partial<AnswerBody> {
  as: string;
  action: 'answer' | 'reveal' | 'compare';
  resonanceId?: string;
  connectionId?: string;
}

const ACTIONS: Record<ActBody['action'], (ctx: EmulatorContext, body: ActBody) => ResonanceRow> = {
  answer: (ctx, body) =>
    answerResonance(ctx, body.as, given(body.resonanceId, 'resonanceId'), {
      yes: body.yes ?? true,
      identityIds: body.identityIds,
      allIdentities: body.allIdentities,
    }),
  reveal: (ctx, body) => askToReveal(ctx, body.as, given(body.resonanceId, 'resonanceId')),
  compare: (ctx, body) => compareConnection(ctx, body.as, given(body.connectionId, 'connectionId')),
};

export function openResonanceTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post('/__test/resonance/compute', async () => ({ opened: computeResonances(ctx) }));

  app.post<{ Body: ActBody }>(
    '/__test/resonance/act',
    jsonBody(
      {
        ...answerFields,
        as: idField,
        action: { enum: Object.keys(ACTIONS) },
        resonanceId: idField,
        connectionId: idField,
      },
      ['as', 'action'],
    ),
    async (request) => {
      requireMember(ctx, request.body.as);
      const row = ACTIONS[request.body.action](ctx, request.body);
      return resonanceRecord(ctx, row, request.body.as);
    },
  );
}
