// Sign-up by email: the newcomer proves an address with a six-digit code and gets a
// sign-up ticket that registration and claiming carry. Codes go through the outbox.
import { randomUUID } from 'node:crypto';
import type { Area, EmulatorContext } from '../core/area.ts';
import { fail } from '../core/errors.ts';
import {
  digestOf,
  expiresIn,
  redeemCode,
  secretToken,
  sixDigitCode,
  type PendingCode,
} from './signIn/codes.ts';
import { deliver, outboxTestRoutes } from './signIn/outbox.ts';
import { jsonBody } from '../core/schemas.ts';

export const SIGNUP_CODE_MINUTES = 15;
const TICKET_MINUTES = 60;
const EMAIL_PATTERN = /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)*\.[^\s@.]{2,}$/;

export const emailSignup: Area = {
  name: 'emailSignup',
  schema: [
    `CREATE TABLE signup_codes (
       id TEXT PRIMARY KEY,
       email TEXT NOT NULL,
       code_hash TEXT NOT NULL,
       expires_utc TEXT NOT NULL,
       attempts INTEGER NOT NULL DEFAULT 0,
       consumed INTEGER NOT NULL DEFAULT 0
     );
     CREATE TABLE signup_tickets (
       ticket_hash TEXT PRIMARY KEY,
       email TEXT NOT NULL,
       expires_utc TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: { email: string } }>(
      '/api/mobile/signup/email/start',
      jsonBody({ email: { type: 'string', maxLength: 320 } }, ['email']),
      async (request) => startSignup(ctx, request.body.email.trim()),
    );
    app.post<{ Body: { verificationId: string; code: string } }>(
      '/api/mobile/signup/email/check',
      jsonBody(
        {
          verificationId: { type: 'string', maxLength: 100 },
          code: { type: 'string', maxLength: 20 },
        },
        ['verificationId', 'code'],
      ),
      async (request) => checkSignup(ctx, request.body.verificationId, request.body.code),
    );
  },
  testRoutes: outboxTestRoutes,
};

function startSignup(ctx: EmulatorContext, email: string) {
  if (!EMAIL_PATTERN.test(email)) {
    throw fail(400, 'email_invalid', 'That does not look like an email address.');
  }
  if (ctx.db.prepare('SELECT 1 FROM credentials WHERE email = ?').get(email)) {
    throw fail(409, 'email_exists', 'An account with this email already exists. Log in instead.');
  }
  const verificationId = randomUUID();
  const code = sixDigitCode();
  ctx.db
    .prepare('INSERT INTO signup_codes (id, email, code_hash, expires_utc) VALUES (?, ?, ?, ?)')
    .run(verificationId, email, digestOf(code), expiresIn(ctx, SIGNUP_CODE_MINUTES));
  deliver(ctx, { channel: 'email', to: email, subject: 'Your Kestrine sign-up code', code });
  return { verificationId, expiresInMinutes: SIGNUP_CODE_MINUTES };
}

function checkSignup(ctx: EmulatorContext, verificationId: string, code: string) {
  const pending = ctx.db.prepare('SELECT * FROM signup_codes WHERE id = ?').get(verificationId) as
    (PendingCode & { email: string }) | undefined;
  redeemCode(ctx, 'signup_codes', pending, code);
  const signupTicket = secretToken();
  ctx.db
    .prepare('INSERT INTO signup_tickets (ticket_hash, email, expires_utc) VALUES (?, ?, ?)')
    .run(digestOf(signupTicket), pending!.email, expiresIn(ctx, TICKET_MINUTES));
  return { signupTicket };
}

/** True when the ticket was issued for this address (in any letter case) and has not expired. */
export function signupTicketFits(ctx: EmulatorContext, ticket: string, email: string): boolean {
  const row = ctx.db
    .prepare('SELECT email, expires_utc FROM signup_tickets WHERE ticket_hash = ?')
    .get(digestOf(ticket)) as { email: string; expires_utc: string } | undefined;
  return (
    row !== undefined &&
    row.email.toLowerCase() === email.toLowerCase() &&
    Date.parse(row.expires_utc) > ctx.clock.now().getTime()
  );
}
