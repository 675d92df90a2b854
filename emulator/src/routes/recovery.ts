// Getting back in: a reset link by email, or a code to the account's verified phone that
// is traded for a reset token; either one sets a new password once. Whether an address or number
// has an account is never revealed: the start call answers the same either way.
import type { FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { browserOrigin } from '../core/cors.ts';
import { fail } from '../core/errors.ts';
import { PASSWORD_MIN } from './membership.ts';
import { hashPassword } from './membership/passwords.ts';
import { PHONE_CHANNELS } from './membership/secondFactor.ts';
import {
  digestOf,
  expiresIn,
  redeemCode,
  secretToken,
  sixDigitCode,
  type PendingCode,
} from './signIn/codes.ts';
import { deliver, type Channel } from './signIn/outbox.ts';
import { jsonBody } from '../core/schemas.ts';

const RESET_MINUTES = 60;
const PHONE_CODE_MINUTES = 10;
// A link opened in the desktop app; a page in a browser gets a link to its own origin.
const DESKTOP_RESET_LINK = 'kestrine://recovery/reset';

interface StartBody {
  identifier: string;
  channel: Channel;
}

interface ResetBody {
  email: string;
  code: string;
  newPassword: string;
}

export const recovery: Area = {
  name: 'recovery',
  schema: [
    `CREATE TABLE recovery_codes (
       id TEXT PRIMARY KEY,
       phone TEXT NOT NULL,
       player_id TEXT NOT NULL,
       code_hash TEXT NOT NULL,
       expires_utc TEXT NOT NULL,
       attempts INTEGER NOT NULL DEFAULT 0,
       consumed INTEGER NOT NULL DEFAULT 0
     );
     CREATE TABLE recovery_resets (
       id TEXT PRIMARY KEY,
       player_id TEXT NOT NULL,
       code_hash TEXT NOT NULL,
       expires_utc TEXT NOT NULL,
       attempts INTEGER NOT NULL DEFAULT 0,
       consumed INTEGER NOT NULL DEFAULT 0
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: StartBody }>(
      '/api/mobile/recover/start',
      jsonBody(
        {
          identifier: { type: 'string', maxLength: 320 },
          channel: { type: 'string', enum: ['email', ...PHONE_CHANNELS] },
        },
        ['identifier', 'channel'],
      ),
      async (request, reply) => {
        startRecovery(ctx, request);
        return reply.code(204).send();
      },
    );
    app.post<{ Body: { phoneNumber: string; code: string } }>(
      '/api/mobile/recover/phone/check',
      jsonBody(
        {
          phoneNumber: { type: 'string', maxLength: 40 },
          code: { type: 'string', maxLength: 20 },
        },
        ['phoneNumber', 'code'],
      ),
      async (request) => checkPhone(ctx, request.body.phoneNumber, request.body.code),
    );
    app.post<{ Body: ResetBody }>(
      '/api/mobile/recover/reset',
      jsonBody(
        {
          email: { type: 'string', maxLength: 320 },
          code: { type: 'string', maxLength: 200 },
          newPassword: { type: 'string', maxLength: 1000 },
        },
        ['email', 'code', 'newPassword'],
      ),
      async (request, reply) => {
        await reset(ctx, request.body);
        return reply.code(204).send();
      },
    );
  },
};

// Digits and a leading "+" only, so "+44 (20) 7946-0000" finds "+442079460000".
const phoneKey = (number: string) => number.replace(/[^\d+]/g, '');

function startRecovery(ctx: EmulatorContext, request: FastifyRequest<{ Body: StartBody }>) {
  const { channel } = request.body;
  const identifier = request.body.identifier.trim();
  if (channel === 'email') {
    const row = ctx.db
      .prepare('SELECT player_id, email FROM credentials WHERE email = ?')
      .get(identifier) as { player_id: string; email: string } | undefined;
    if (!row) return;
    const code = issueReset(ctx, row.player_id);
    const link = `${resetLinkBase(request)}?${new URLSearchParams({ code })}`;
    deliver(ctx, { channel, to: row.email, subject: 'Choose a new Kestrine password', link });
    return;
  }
  const playerId = playerWithPhone(ctx, identifier);
  if (!playerId) return;
  const code = sixDigitCode();
  const id = secretToken();
  ctx.db
    .prepare(
      `INSERT INTO recovery_codes (id, phone, player_id, code_hash, expires_utc)
       VALUES (?, ?, ?, ?, ?)`,
    )
    .run(id, phoneKey(identifier), playerId, digestOf(code), expiresIn(ctx, PHONE_CODE_MINUTES));
  deliver(ctx, { channel, to: phoneKey(identifier), subject: 'Your Kestrine code', code });
}

function resetLinkBase(request: FastifyRequest): string {
  const origin = browserOrigin(request);
  return origin === null ? DESKTOP_RESET_LINK : `${origin}/recovery/reset`;
}

// Only a phone that the account verified, which in the emulator is the second factor's number.
function playerWithPhone(ctx: EmulatorContext, number: string): string | null {
  const rows = ctx.db
    .prepare('SELECT player_id, phone_number FROM second_factors WHERE phone_number IS NOT NULL')
    .all() as { player_id: string; phone_number: string }[];
  return rows.find((row) => phoneKey(row.phone_number) === phoneKey(number))?.player_id ?? null;
}

function issueReset(ctx: EmulatorContext, playerId: string): string {
  const code = secretToken();
  ctx.db
    .prepare(
      'INSERT INTO recovery_resets (id, player_id, code_hash, expires_utc) VALUES (?, ?, ?, ?)',
    )
    .run(digestOf(code), playerId, digestOf(code), expiresIn(ctx, RESET_MINUTES));
  return code;
}

function checkPhone(ctx: EmulatorContext, phoneNumber: string, code: string) {
  const pending = ctx.db
    .prepare(
      `SELECT * FROM recovery_codes WHERE phone = ? AND consumed = 0
       ORDER BY expires_utc DESC LIMIT 1`,
    )
    .get(phoneKey(phoneNumber)) as (PendingCode & { player_id: string }) | undefined;
  redeemCode(ctx, 'recovery_codes', pending, code);
  const { email } = ctx.db
    .prepare('SELECT email FROM credentials WHERE player_id = ?')
    .get(pending!.player_id) as { email: string };
  return { email, resetToken: issueReset(ctx, pending!.player_id) };
}

async function reset(ctx: EmulatorContext, body: ResetBody) {
  if (body.newPassword.length < PASSWORD_MIN) {
    throw fail(400, 'password_too_short', `A password has at least ${PASSWORD_MIN} characters.`);
  }
  const pending = ctx.db
    .prepare('SELECT * FROM recovery_resets WHERE id = ?')
    .get(digestOf(body.code)) as (PendingCode & { player_id: string }) | undefined;
  const owner = pending
    ? (ctx.db
        .prepare('SELECT email FROM credentials WHERE player_id = ?')
        .get(pending.player_id) as { email: string } | undefined)
    : undefined;
  // The address typed must be the account's: the same check as a code, so it counts a try.
  const typed = owner && owner.email.toLowerCase() === body.email.trim().toLowerCase();
  redeemCode(ctx, 'recovery_resets', pending, typed ? body.code : '');
  const passwordHash = await hashPassword(body.newPassword);
  ctx.db
    .prepare('UPDATE credentials SET password_hash = ? WHERE player_id = ?')
    .run(passwordHash, pending!.player_id);
}
