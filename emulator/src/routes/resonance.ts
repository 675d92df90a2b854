// Resonance settings per scope (account defaults, identity, circle membership, nearby), the
// engines the service offers, their daily readings, the degrees-of-separation counts, and the
// resonances opened between members.
import type { FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { fail } from '../core/errors.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import {
  catalogueOf,
  engineSchema,
  offerDefaultEngines,
  offerEngines,
  type Engine,
} from './resonance/catalogue.ts';
import { openResonanceRoutes, openResonanceTestRoutes } from './resonance/open/routes.ts';
import { OPEN_RESONANCE_SCHEMA } from './resonance/open/store.ts';
import { forgetOpenCounts, setOpenCount } from './resonance/openResonances.ts';
import { computeResonances } from './resonance/open/compute.ts';
import { readingRoutes } from './resonance/readings/routes.ts';
import { countsByStep } from './resonance/separation.ts';
import { engineIsOn, settingsRecord } from './resonance/settings.ts';
import {
  ENGINE_STATES,
  INHERIT,
  NOTIFY_LEVELS,
  RESONANCE_SCHEMA,
  saveChange,
  THRESHOLDS,
  type SettingsChange,
} from './resonance/store.ts';
import { callersChain } from './terms.ts';
import { idField, queryOf } from './terms/fields.ts';

const SCOPE_KINDS = ['Member', 'Identity', 'CircleMembership', 'Nearby'] as const;
type ResonanceScopeKind = (typeof SCOPE_KINDS)[number];

interface ScopeQuery {
  scope: ResonanceScopeKind;
  id?: string;
}

const SETTINGS_PATH = '/api/mobile/resonance/settings';
const scopeQuery = queryOf({ scope: { enum: SCOPE_KINDS }, id: idField }, ['scope']);

export const resonance: Area = {
  name: 'resonance',
  schema: [RESONANCE_SCHEMA, OPEN_RESONANCE_SCHEMA],
  routes(app, ctx) {
    app.get<{ Querystring: ScopeQuery }>(SETTINGS_PATH, scopeQuery, async (request) =>
      settingsRecord(ctx, queriedChain(ctx, request)),
    );

    app.put<{ Body: SettingsChange & { scopeKind: ResonanceScopeKind; scopeId: string } }>(
      SETTINGS_PATH,
      jsonBody(changeFields, ['scopeKind', 'scopeId']),
      async (request) => {
        const { scopeKind, scopeId, ...change } = request.body;
        const chain = callersChain(ctx, request, scopeKind, scopeId);
        saveChange(ctx, chain[0]!, catalogueOf(ctx), change);
        computeResonances(ctx);
        return settingsRecord(ctx, chain);
      },
    );

    app.get('/api/mobile/resonance/engines', async (request) => {
      requirePlayer(ctx, request);
      return catalogueOf(ctx);
    });

    readingRoutes(app, ctx);
    openResonanceRoutes(app, ctx);

    app.get<{ Querystring: ScopeQuery }>(
      '/api/mobile/resonance/separation/stats',
      scopeQuery,
      async (request) => {
        const chain = queriedChain(ctx, request);
        // Always counted from the caller's own account, whichever identity asks.
        const [first, second, third, fourth] = countsByStep(ctx, requirePlayer(ctx, request));
        return {
          first,
          second,
          third,
          fourth,
          // Set in a circle membership's scope once circles exist.
          inCircleFirst: null,
          inCircleSecond: null,
          on: engineIsOn(ctx, chain, 'Separation'),
        };
      },
    );
  },
  testRoutes(app, ctx) {
    openResonanceTestRoutes(app, ctx);
    app.post<{ Body: { playerId: string; count: number } }>(
      '/__test/resonance/open-count',
      jsonBody({ playerId: idField, count: { type: 'integer', minimum: 0 } }, [
        'playerId',
        'count',
      ]),
      async (request, reply) => {
        setOpenCount(ctx, request.body.playerId, request.body.count);
        return reply.code(204).send();
      },
    );

    app.post<{ Body: { engines: Partial<Engine>[] } }>(
      '/__test/resonance/engines',
      jsonBody({ engines: { type: 'array', maxItems: 50, items: engineSchema } }, ['engines']),
      async (request) => {
        const keys = request.body.engines.map((engine) => engine.key);
        if (new Set(keys).size !== keys.length) {
          throw fail(400, 'duplicate_engine', 'Each engine key may be offered once.');
        }
        return offerEngines(ctx, request.body.engines);
      },
    );
  },
  resetTest(ctx) {
    offerDefaultEngines(ctx);
    forgetOpenCounts(ctx);
  },
};

const orInherit = (values: readonly string[]) => ({ enum: [...values, INHERIT] });

const changeFields = {
  scopeKind: { enum: SCOPE_KINDS },
  scopeId: idField,
  threshold: orInherit(THRESHOLDS),
  notifyLevel: orInherit(NOTIFY_LEVELS),
  nearbyStrangers: { type: 'boolean' },
  engines: {
    type: 'array',
    maxItems: 50,
    items: {
      type: 'object',
      required: ['key', 'state'],
      properties: {
        key: idField,
        state: { enum: ENGINE_STATES },
        notifyLevel: orInherit(NOTIFY_LEVELS),
        showPath: { type: 'boolean' },
        facets: { type: 'string', maxLength: 1000 },
      },
    },
  },
};

// The scope of a query: "Member" may leave out its id (the caller's own account).
function queriedChain(ctx: EmulatorContext, request: FastifyRequest<{ Querystring: ScopeQuery }>) {
  const { scope, id } = request.query;
  if (id === undefined && scope !== 'Member') {
    throw fail(400, 'invalid_request', 'The field "id" is missing or has the wrong type.', {
      field: 'id',
    });
  }
  return callersChain(ctx, request, scope, id ?? requirePlayer(ctx, request));
}
