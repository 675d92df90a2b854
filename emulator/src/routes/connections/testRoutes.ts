// Test controls: link two members outright, or take one step as another member.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { defaultIdentityId } from '../identities.ts';
import { idField } from '../terms/fields.ts';
import { connectionRecord } from './records.ts';
import {
  acceptConnection,
  blockConnection,
  removeConnection,
  requestConnection,
  requireMember,
  storeConnection,
} from './steps.ts';
import type { ConnectionRow } from './store.ts';

export function connectionTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: { playerA: string; playerB: string } }>(
    '/__test/connections/link',
    jsonBody({ playerA: idField, playerB: idField }, ['playerA', 'playerB']),
    async (request) => {
      const { playerA, playerB } = request.body;
      if (playerA === playerB) {
        throw fail(400, 'same_player', 'A member cannot connect with themselves.');
      }
      return { id: storeConnection(ctx, playerA, playerB, 'Accepted') };
    },
  );
  actRoute(app, ctx);
}

interface ActBody {
  as: string;
  action: 'request' | 'accept' | 'block' | 'remove';
  targetPlayerId?: string;
  connectionId?: string;
  identityId?: string;
}

// A field an action needs that the body schema leaves optional.
export function given(value: string | undefined, field: string): string {
  if (value === undefined) {
    throw fail(400, 'invalid_request', `The field "${field}" is missing or has the wrong type.`, {
      field,
    });
  }
  return value;
}

// Another member takes a step, under the same rules as the calls; the answer is the connection as
// that member sees it, or nothing once it is removed.
const ACTIONS: Record<
  ActBody['action'],
  (ctx: EmulatorContext, body: ActBody, identityId: () => string) => ConnectionRow | null
> = {
  request: (ctx, body, identityId) =>
    requestConnection(ctx, body.as, given(body.targetPlayerId, 'targetPlayerId'), identityId()),
  accept: (ctx, body, identityId) =>
    acceptConnection(ctx, body.as, given(body.connectionId, 'connectionId'), identityId()),
  block: (ctx, body) => blockConnection(ctx, body.as, given(body.connectionId, 'connectionId')),
  remove: (ctx, body) => {
    removeConnection(ctx, body.as, given(body.connectionId, 'connectionId'));
    return null;
  },
};

function actRoute(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: ActBody }>(
    '/__test/connections/act',
    jsonBody(
      {
        as: idField,
        action: { enum: Object.keys(ACTIONS) },
        targetPlayerId: idField,
        connectionId: idField,
        identityId: idField,
      },
      ['as', 'action'],
    ),
    async (request, reply) => {
      const { as, identityId } = request.body;
      requireMember(ctx, as);
      const row = ACTIONS[request.body.action](
        ctx,
        request.body,
        () => identityId ?? defaultIdentityId(ctx, as),
      );
      return row === null ? reply.code(204).send() : connectionRecord(ctx, row, as);
    },
  );
}
