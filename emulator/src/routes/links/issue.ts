// Issuing a link, for the call and for the test control that acts as another member.
import type { FastifyRequest } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { browserOrigin } from '../../core/cors.ts';
import { idField } from '../terms/fields.ts';
import { checkedInvitation } from './invitation.ts';
import { insertLink } from './store.ts';

// Opened in the desktop app; a page in a browser gets a link to its own origin.
const DESKTOP_JOIN = 'kestrine://join/';

export interface IssueBody {
  target: 'identity' | 'circle';
  identityId: string;
  circleId?: string | null;
}

export const ISSUE_FIELDS = {
  target: { enum: ['identity', 'circle'] },
  identityId: idField,
  circleId: { type: ['string', 'null'], maxLength: 200 },
};

export function issueLink(
  ctx: EmulatorContext,
  request: FastifyRequest,
  playerId: string,
  body: IssueBody,
) {
  const invitation = checkedInvitation(ctx, playerId, body);
  const row = insertLink(ctx, {
    player_id: invitation.playerId,
    identity_id: invitation.identityId,
    target: body.target,
    circle_id: invitation.circle?.id ?? null,
  });
  const origin = browserOrigin(request);
  const base = origin === null ? DESKTOP_JOIN : `${origin}/join/`;
  return { id: row.id, url: `${base}${row.token}`, expiresUtc: row.expires_utc };
}
