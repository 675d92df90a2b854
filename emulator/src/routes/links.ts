// Invitation links: a member shares a web address with a token; whoever opens it sees who invites
// and to what, and connects with them or joins their circle.
import type { FastifyInstance } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { jsonBody } from '../core/schemas.ts';
import { playerExists, requirePlayer } from './accounts.ts';
import { findCircle } from './circles/store.ts';
import { ISSUE_FIELDS, issueLink, type IssueBody } from './links/issue.ts';
import { connectWithInviter, joinInvitedCircle, outcomeOf } from './links/outcome.ts';
import { inviterIdentity, linkPreview } from './links/preview.ts';
import { linkTestRoutes } from './links/testRoutes.ts';
import {
  LINKS_SCHEMA,
  bumpedLink,
  linkGone,
  liveLink,
  recordVisit,
  type LinkRow,
} from './links/store.ts';
import { idField } from './terms/fields.ts';

const BASE = '/api/mobile/links';

export const links: Area = {
  name: 'links',
  schema: LINKS_SCHEMA,
  routes(app, ctx) {
    issueRoute(app, ctx);
    takeRoutes(app, ctx);
  },
  testRoutes: linkTestRoutes,
};

function issueRoute(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: IssueBody }>(
    BASE,
    jsonBody(ISSUE_FIELDS, ['target', 'identityId']),
    async (request) => issueLink(ctx, request, requirePlayer(ctx, request), request.body),
  );
}

// A link whose inviter or circle is gone leads nowhere any more.
function usableLink(ctx: EmulatorContext, token: string): LinkRow {
  const row = liveLink(ctx, token);
  const gone =
    !playerExists(ctx, row.player_id) ||
    (row.circle_id !== null && findCircle(ctx, row.circle_id) === undefined);
  if (gone) throw linkGone();
  return row;
}

interface RedeemBody {
  identityId: string;
  latitude?: number;
  longitude?: number;
}

function takeRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Params: { token: string } }>(`${BASE}/resolve/:token`, async (request) =>
    linkPreview(ctx, usableLink(ctx, request.params.token)),
  );

  app.post<{ Params: { token: string }; Body: RedeemBody }>(
    `${BASE}/:token/redeem`,
    jsonBody({ identityId: idField, latitude: { type: 'number' }, longitude: { type: 'number' } }, [
      'identityId',
    ]),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const link = usableLink(ctx, request.params.token);
      const taker = { playerId, identityId: request.body.identityId };
      const outcome = outcomeOf(ctx, () =>
        link.circle_id === null
          ? connectWithInviter(
              ctx,
              { playerId: link.player_id, identityId: link.identity_id },
              taker,
            )
          : joinInvitedCircle(ctx, link.circle_id, taker),
      );
      const name =
        link.circle_id === null
          ? inviterIdentity(ctx, link).nickname
          : findCircle(ctx, link.circle_id)!.name;
      return { ...outcome, name };
    },
  );

  app.post<{ Params: { token: string }; Body: { platform: string } }>(
    `${BASE}/:token/remember`,
    jsonBody({ platform: { enum: ['ios', 'android', 'other'] } }, ['platform']),
    async (request, reply) => {
      recordVisit(ctx, usableLink(ctx, request.params.token), request.body.platform);
      return reply.code(204).send();
    },
  );

  app.get<{ Params: { prefix: string } }>(`${BASE}/bump/:prefix`, async (request) => {
    requirePlayer(ctx, request);
    return { token: bumpedLink(ctx, request.params.prefix).token };
  });
}
