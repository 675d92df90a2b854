// Test controls: build an event with rooms and sessions in one go, count visits inside a place,
// and act as another member through the same entries the calls use.
import { Ajv } from 'ajv';
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { defaultIdentityId } from '../identities.ts';
import { requireMember } from '../connections/steps.ts';
import { idField } from '../terms/fields.ts';
import { CALLS } from './calls.ts';
import { createCircle } from './lifecycle.ts';
import { recordVisits } from './suggestions.ts';

interface Span {
  name: string;
  startsInMinutes?: number;
  endsInMinutes?: number;
  membershipReach?: number;
}

interface TreeBody extends Span {
  ownerPlayerId: string;
  visibility?: 'Public' | 'InviteOnly' | 'Hidden' | 'Published';
  timeZone?: string;
  sessions?: Span[];
  rooms?: (Span & { sessions?: Span[] })[];
}

const span = {
  type: 'object',
  required: ['name'],
  properties: {
    name: { type: 'string' },
    startsInMinutes: { type: 'integer' },
    endsInMinutes: { type: 'integer' },
    membershipReach: { type: 'integer' },
  },
};

function at(ctx: EmulatorContext, minutes: number | undefined): string | null {
  if (minutes === undefined) return null;
  return new Date(ctx.clock.now().getTime() + minutes * 60_000).toISOString();
}

function buildTree(ctx: EmulatorContext, body: TreeBody) {
  const owner = body.ownerPlayerId;
  requireMember(ctx, owner);
  const identityId = defaultIdentityId(ctx, owner);
  const make = (s: Span, type: 'Event' | 'Location', parentCircleId: string | null) =>
    createCircle(ctx, owner, {
      name: s.name,
      type,
      visibility: parentCircleId === null ? (body.visibility ?? 'InviteOnly') : 'Public',
      startsAt: at(ctx, s.startsInMinutes),
      endsAt: at(ctx, s.endsInMinutes),
      membershipReach: s.membershipReach ?? null,
      timeZone: parentCircleId === null ? (body.timeZone ?? 'Europe/Berlin') : null,
      identityId,
      parentCircleId,
    }).id;
  const eventId = make(body, 'Event', null);
  const sessionIds = (body.sessions ?? []).map((s) => make(s, 'Event', eventId));
  const rooms = (body.rooms ?? []).map((room) => {
    const id = make(room, 'Location', eventId);
    return { id, sessionIds: (room.sessions ?? []).map((s) => make(s, 'Event', id)) };
  });
  return { eventId, sessionIds, rooms };
}

interface ActBody {
  as: string;
  call: string;
  circleId?: string;
  playerId?: string;
  body?: Record<string, unknown>;
}

const ajv = new Ajv({ coerceTypes: false, strict: false });
const validators = new Map(
  Object.entries(CALLS).map(([name, call]) => [
    name,
    ajv.compile({ type: 'object', ...(call.body ?? { properties: {}, required: [] }) }),
  ]),
);

// Another member makes a call, under the same rules and body checks; the answer is what the call
// answers them, or an empty 204.
function act(ctx: EmulatorContext, request: ActBody) {
  const call = CALLS[request.call];
  if (!call) throw fail(400, 'unknown_call', `There is no circle call "${request.call}".`);
  requireMember(ctx, request.as);
  const body = { ...request.body };
  if (call.body?.required.includes('identityId') && body.identityId === undefined) {
    body.identityId = defaultIdentityId(ctx, request.as);
  }
  const validate = validators.get(request.call)!;
  if (!validate(body)) {
    const field = validate.errors?.[0]?.instancePath.replace(/^\//, '') ?? '';
    throw fail(400, 'invalid_request', `The body of "${request.call}" has the wrong form.`, {
      field,
    });
  }
  return call.run(ctx, {
    playerId: request.as,
    circleId: request.circleId ?? '',
    otherId: request.playerId ?? '',
    body,
  });
}

export function circleTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: TreeBody }>(
    '/__test/circles/tree',
    jsonBody(
      {
        ...span.properties,
        ownerPlayerId: idField,
        visibility: { type: 'string' },
        timeZone: { type: 'string' },
        sessions: { type: 'array', items: span },
        rooms: {
          type: 'array',
          items: {
            ...span,
            properties: { ...span.properties, sessions: { type: 'array', items: span } },
          },
        },
      },
      ['ownerPlayerId', 'name'],
    ),
    async (request) => ctx.db.transaction(() => buildTree(ctx, request.body))(),
  );

  app.post<{ Body: { playerId: string; circleId: string; count: number } }>(
    '/__test/circles/visits',
    jsonBody({ playerId: idField, circleId: idField, count: { type: 'integer', minimum: 1 } }, [
      'playerId',
      'circleId',
      'count',
    ]),
    async (request, reply) => {
      const { playerId, circleId, count } = request.body;
      requireMember(ctx, playerId);
      recordVisits(ctx, playerId, circleId, count);
      return reply.code(204).send();
    },
  );

  app.post<{ Body: ActBody }>(
    '/__test/circles/act',
    jsonBody(
      {
        as: idField,
        call: { type: 'string' },
        circleId: idField,
        playerId: idField,
        body: { type: 'object' },
      },
      ['as', 'call'],
    ),
    async (request, reply) => {
      const answer = act(ctx, request.body);
      return answer === null ? reply.code(204).send() : answer;
    },
  );
}
