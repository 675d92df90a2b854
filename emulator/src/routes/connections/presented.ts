// How a member sees the other side of a connection: however the other introduces themselves
// ("Theirs"), or one name of theirs picked for this connection or everywhere. The other is never
// told.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requirePlayer } from '../accounts.ts';
import { circlesPresenting, identitiesShownInCircles } from '../circles/shared.ts';
import { defaultIdentityId } from '../identities.ts';
import { idField } from '../terms/fields.ts';
import { otherParty, partyConnection, sideOf, updateSide, type ConnectionRow } from './store.ts';
import { identitiesUsedBy } from './tags.ts';

const PRESENTED_MODES = ['Theirs', 'BetweenUs', 'Everywhere'] as const;
type PresentedMode = (typeof PRESENTED_MODES)[number];

interface IdentityRow {
  id: string;
  nickname: string;
  image_url: string | null;
}

function identityRow(ctx: EmulatorContext, id: string) {
  return ctx.db.prepare('SELECT id, nickname, image_url FROM identities WHERE id = ?').get(id) as
    IdentityRow | undefined;
}

// The other's default identity first, then the ones they used here, latest first, then the ones
// they present in circles both are in.
function offered(ctx: EmulatorContext, connection: ConnectionRow, viewer: string) {
  const other = otherParty(connection, viewer);
  const defaultId = defaultIdentityId(ctx, other);
  const used = identitiesUsedBy(ctx, connection.id, other);
  const ids = [defaultId, ...used, ...identitiesShownInCircles(ctx, viewer, other)];
  return { defaultId, used, ids: [...new Set(ids)] };
}

// The viewer's choice while the chosen identity is still on offer, else "Theirs".
function choice(ctx: EmulatorContext, connection: ConnectionRow, viewer: string, ids: string[]) {
  const side = sideOf(ctx, connection.id, viewer);
  const chosen = side.presented_identity_id;
  return chosen !== null && ids.includes(chosen)
    ? { mode: side.presented_mode as PresentedMode, chosen }
    : { mode: 'Theirs' as const, chosen: null };
}

export function presentedIdentities(
  ctx: EmulatorContext,
  connection: ConnectionRow,
  viewer: string,
) {
  const { defaultId, used, ids } = offered(ctx, connection, viewer);
  const other = otherParty(connection, viewer);
  const options = ids.map((id) => ({
    identity: { id, nickname: identityRow(ctx, id)!.nickname },
    isTheirDefault: id === defaultId,
    fromConnection: used.includes(id),
    circles: circlesPresenting(ctx, viewer, other, id),
  }));
  return { ...choice(ctx, connection, viewer, ids), options };
}

// The identity the viewer sees the other as: the chosen one, else the one the other used at
// their latest step, else their default.
export function shownIdentity(
  ctx: EmulatorContext,
  connection: ConnectionRow,
  viewer: string,
): IdentityRow {
  const { defaultId, used, ids } = offered(ctx, connection, viewer);
  const { chosen } = choice(ctx, connection, viewer, ids);
  return identityRow(ctx, chosen ?? used[0] ?? defaultId)!;
}

interface ChoiceBody {
  identityId: string | null;
  mode: PresentedMode;
}

export function presentedRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Params: { id: string } }>('/api/mobile/connections/:id/identities', async (request) => {
    const viewer = requirePlayer(ctx, request);
    return presentedIdentities(ctx, partyConnection(ctx, viewer, request.params.id), viewer);
  });

  app.put<{ Params: { id: string }; Body: ChoiceBody }>(
    '/api/mobile/connections/:id/identity',
    jsonBody(
      { identityId: { ...idField, type: ['string', 'null'] }, mode: { enum: PRESENTED_MODES } },
      ['identityId', 'mode'],
    ),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const connection = partyConnection(ctx, viewer, request.params.id);
      const { identityId, mode } = request.body;
      if ((mode === 'Theirs') !== (identityId === null)) {
        throw fail(
          400,
          'identity_mode_mismatch',
          'Pick a name of theirs for one name, and none to go by how they introduce themselves.',
        );
      }
      if (identityId !== null && !offered(ctx, connection, viewer).ids.includes(identityId)) {
        throw fail(404, 'identity_not_offered', 'They have not shown you that identity.');
      }
      updateSide(ctx, connection.id, viewer, {
        presented_mode: mode,
        presented_identity_id: identityId,
      });
      return presentedIdentities(ctx, connection, viewer);
    },
  );
}
