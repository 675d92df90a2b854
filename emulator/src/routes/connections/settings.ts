// What each member chose for one connection: how loudly each kind of news from the other reaches
// them, and whether they share their location with the other.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requirePlayer } from '../accounts.ts';
import { NOTIFY_LEVELS } from '../resonance/store.ts';
import { mayUseIdentity } from '../terms/scopes.ts';
import { idField } from '../terms/fields.ts';
import { partyConnection, sideOf, updateSide, type SideRow } from './store.ts';

// Each kind with its column and its level until the member picks one: talk rings through,
// requests wait quietly in the app.
const NOTIFY_KINDS = {
  locationRequests: { column: 'notify_location_requests', level: 'Quietly' },
  messages: { column: 'notify_messages', level: 'Immediately' },
  calls: { column: 'notify_calls', level: 'Immediately' },
  meetRequests: { column: 'notify_meet_requests', level: 'Quietly' },
} as const;
type NotifyKind = keyof typeof NOTIFY_KINDS;

const LOCATION_LEVELS = ['None', 'Approximate', 'Precise'] as const;

export function sharingOf(side: SideRow) {
  return { location: side.location, locationAnyIdentity: side.location_any_identity === 1 };
}

function notifySettings(side: SideRow) {
  return Object.fromEntries(
    Object.entries(NOTIFY_KINDS).map(([kind, { column, level }]) => [kind, side[column] ?? level]),
  );
}

interface SharingBody {
  identityId: string | null;
  location: (typeof LOCATION_LEVELS)[number];
  locationAnyIdentity?: boolean;
}

type Request = Parameters<typeof requirePlayer>[1] & { params: { id: string } };

// The caller and their accepted connection: sharing needs both sides to have agreed.
function acceptedFor(ctx: EmulatorContext, request: Request) {
  const playerId = requirePlayer(ctx, request);
  const connection = partyConnection(ctx, playerId, request.params.id);
  if (connection.status !== 'Accepted') {
    throw fail(409, 'connection_not_accepted', 'Share your location once you are connected.');
  }
  return { playerId, connectionId: connection.id };
}

export function settingsRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  const path = '/api/mobile/connections/:id/settings';
  const callersSide = (request: Request) => {
    const playerId = requirePlayer(ctx, request);
    return { playerId, connectionId: partyConnection(ctx, playerId, request.params.id).id };
  };

  app.get<{ Params: { id: string } }>(path, async (request) => {
    const { playerId, connectionId } = callersSide(request);
    return notifySettings(sideOf(ctx, connectionId, playerId));
  });

  app.post<{ Params: { id: string }; Body: Partial<Record<NotifyKind, string>> }>(
    path,
    jsonBody(
      Object.fromEntries(Object.keys(NOTIFY_KINDS).map((kind) => [kind, { enum: NOTIFY_LEVELS }])),
      [],
    ),
    async (request) => {
      const { playerId, connectionId } = callersSide(request);
      const entries = Object.entries(request.body ?? {});
      const [kind, level] = entries[0] ?? [];
      if (entries.length !== 1 || !Object.hasOwn(NOTIFY_KINDS, kind!)) {
        throw fail(400, 'one_setting', 'Change one known kind of notification at a time.');
      }
      updateSide(ctx, connectionId, playerId, {
        [NOTIFY_KINDS[kind as NotifyKind].column]: level as string,
      });
      return notifySettings(sideOf(ctx, connectionId, playerId));
    },
  );

  app.post<{ Params: { id: string }; Body: SharingBody }>(
    '/api/mobile/connections/:id/sharing',
    jsonBody(
      {
        identityId: { ...idField, type: ['string', 'null'] },
        location: { enum: LOCATION_LEVELS },
        locationAnyIdentity: { type: 'boolean' },
      },
      ['identityId', 'location'],
    ),
    async (request) => {
      const { playerId, connectionId } = acceptedFor(ctx, request);
      const { identityId, location, locationAnyIdentity } = request.body;
      if (identityId !== null && !mayUseIdentity(ctx, playerId, identityId)) {
        throw fail(403, 'identity_not_yours', 'You can only share as one of your identities.');
      }
      updateSide(ctx, connectionId, playerId, {
        sharing_identity_id: identityId,
        location,
        ...(locationAnyIdentity === undefined
          ? {}
          : { location_any_identity: locationAnyIdentity ? 1 : 0 }),
      });
      return sharingOf(sideOf(ctx, connectionId, playerId));
    },
  );

  app.post<{ Params: { id: string } }>(
    '/api/mobile/connections/:id/sharing/request',
    async (request) => {
      const { playerId, connectionId } = acceptedFor(ctx, request);
      const requestedUtc = utc(ctx.clock.now());
      updateSide(ctx, connectionId, playerId, { sharing_requested_utc: requestedUtc });
      return { requestedUtc };
    },
  );
}
