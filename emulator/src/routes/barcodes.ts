// Signed codes: credentials that let a device sign offline codes, online codes issued on demand,
// the keys that verify them, and the redemption of codes scanned while offline.
import type { FastifyInstance } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { fail } from '../core/errors.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import { publicKeyOf } from './barcodes/codec.ts';
import { CODE_SECONDS, CREDENTIAL_SECONDS, signedStatement } from './barcodes/issue.ts';
import { KEY_ID, PUBLIC_KEY_HEX } from './barcodes/key.ts';
import { redeemItem, type RedeemItem } from './barcodes/redeem.ts';
import { BARCODES_SCHEMA, insertBarcode, insertCredential } from './barcodes/store.ts';
import { checkedInvitation, type InvitationRequest } from './links/invitation.ts';
import { idField } from './terms/fields.ts';

const BASE = '/api/mobile/barcodes';

export const barcodes: Area = {
  name: 'barcodes',
  schema: BARCODES_SCHEMA,
  routes(app, ctx) {
    issueRoutes(app, ctx);
    redeemRoute(app, ctx, '/api/mobile/connections/redeem-offline', 'identity');
    redeemRoute(app, ctx, '/api/mobile/circles/redeem-offline', 'circle');
  },
};

const invitationFields = (targets: readonly string[]) => ({
  target: { enum: targets },
  identityId: idField,
  circleId: { type: ['string', 'null'], maxLength: 200 },
});

interface CredentialBody extends InvitationRequest {
  devicePublicKey: string;
  deviceLabel?: string;
}

function issueRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: CredentialBody }>(
    `${BASE}/credential`,
    jsonBody(
      {
        ...invitationFields(['identity', 'circle']),
        devicePublicKey: { type: 'string', maxLength: 200 },
        deviceLabel: { type: 'string', maxLength: 100 },
      },
      ['target', 'identityId', 'devicePublicKey'],
    ),
    async (request) => {
      const { devicePublicKey, deviceLabel } = request.body;
      if (!publicKeyOf(devicePublicKey)) {
        throw fail(400, 'invalid_device_key', 'The device key is not a P-256 public key.');
      }
      const invitation = checkedInvitation(ctx, requirePlayer(ctx, request), request.body);
      const d = devicePublicKey.toLowerCase();
      const signed = signedStatement(ctx, 'KSC1', invitation, CREDENTIAL_SECONDS, { d });
      insertCredential(ctx, { ...signed.row, device_key: d, device_label: deviceLabel ?? '' });
      return { id: signed.row.id, credential: signed.text };
    },
  );

  app.post<{ Body: InvitationRequest & { includeThumbnail?: boolean } }>(
    BASE,
    jsonBody(
      {
        ...invitationFields(['identity', 'circle', 'attend']),
        includeThumbnail: { type: 'boolean' },
      },
      ['target', 'identityId'],
    ),
    async (request) => {
      const invitation = checkedInvitation(ctx, requirePlayer(ctx, request), request.body);
      const signed = signedStatement(ctx, 'KS1', invitation, CODE_SECONDS);
      insertBarcode(ctx, signed.row);
      return { id: signed.row.id, payload: signed.text, expiresUtc: signed.row.expires_utc };
    },
  );

  app.get(`${BASE}/keys`, async () => [{ kid: KEY_ID, publicKey: PUBLIC_KEY_HEX }]);
}

function redeemRoute(
  app: FastifyInstance,
  ctx: EmulatorContext,
  path: string,
  wanted: 'identity' | 'circle',
): void {
  const item = {
    type: 'object',
    required: ['payload', 'identityId', 'acceptedAt'],
    properties: {
      payload: { type: 'string', maxLength: 20_000 },
      identityId: idField,
      acceptedAt: { type: 'string', maxLength: 40 },
    },
  };
  app.post<{ Body: { items: RedeemItem[] } }>(
    path,
    jsonBody({ items: { type: 'array', maxItems: 100, items: item } }, ['items']),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      return {
        results: request.body.items.map((entry) => redeemItem(ctx, playerId, wanted, entry)),
      };
    },
  );
}
