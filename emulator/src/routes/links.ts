// Invitation links: a member shares a web address with a token; whoever opens it sees who invites
// and to what, and connects with them or joins their circle.
import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { browserOrigin } from '../core/cors.ts';
import { jsonBody } from '../core/schemas.ts';
import { playerExists, requirePlayer } from './accounts.ts';
import { findCircle } from './circles/store.ts';
import { checkedInvitation } from './links/invitation.ts';
import { connectWithInviter, joinInvitedCircle, outcomeOf } from './links/outcome.ts';
import { inviterIdentity, linkPreview } from './links/preview.ts';
import {
  LINKS_SCHEMA,
  bumpedLink,
  insertLink,
  linkGone,
  liveLink,
  recordVisit,
  type LinkRow,
} from './links/store.ts';
import { idField } from './terms/fields.ts';

const BASE = '/api/mobile/links';
// Opened in the desktop app; a page in a browser gets a link to its own origin.
const DESKTOP_JOIN = 'kestrine://join/';

export const links: Area = {
  name: 'links',
  schema: LINKS_SCHEMA,
  routes(app, ctx) {
    issueRoute(app, ctx);
    takeRoutes(app, ctx);
  },
};

function linkAnswer(request: FastifyRequest, row: LinkRow) {
  const origin = browserOrigin(request);
  const base = origin === null ? DESKTOP_JOIN : `${origin}/join/`;
  return { id: row.id, url: `${base}${row.token}`, expiresUtc: row.expires_utc };
}

interface IssueBody {
  target: 'identity' | 'circle';
  identityId: string;
  circleId?: string | null;
}

function issueRoute(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: IssueBody }>(
    BASE,
    jsonBody(
      {
        target: { enum: ['identity', 'circle'] },
        identityId: idField,
        circleId: { type: ['string', 'null'], maxLength: 200 },
      },
      ['target', 'identityId'],
    ),
    async (request) => {
      const invitation = checkedInvitation(ctx, requirePlayer(ctx, request), request.body);
      const row = insertLink(ctx, {
        player_id: invitation.playerId,
        identity_id: invitation.identityId,
        target: request.body.target,
        circle_id: invitation.circle?.id ?? null,
      });
      return linkAnswer(request, row);
    },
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
