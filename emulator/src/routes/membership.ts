// Becoming and being a member: registering a player by nickname, claiming that account
// with email and password, password sign-in with a second factor, and the account status.
// Players and bearer tokens themselves live in accounts.ts.
import { createHash, randomBytes, randomUUID } from 'node:crypto';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { createPlayer, issueToken, requirePlayer } from './accounts.ts';
import { signupTicketFits } from './emailSignup.ts';
import { hashPassword, verifyPassword } from './membership/passwords.ts';
import {
  PHONE_CHANNELS,
  checkSecondFactor,
  loadSecondFactor,
  saveSecondFactor,
  type PhoneChannel,
} from './membership/secondFactor.ts';
import { accountStatus } from './membership/status.ts';
import { jsonBody } from '../core/schemas.ts';

export const NICKNAME_MIN = 4;
export const NICKNAME_MAX = 24;
export const PASSWORD_MIN = 8;

const text = (maxLength = 200) => ({ type: 'string', maxLength }) as const;
const nullableText = { type: ['string', 'null'], maxLength: 200 } as const;

const registerSchema = {
  type: 'object',
  required: ['nickname', 'deviceId'],
  properties: {
    nickname: text(),
    deviceId: { type: 'string', minLength: 1, maxLength: 200 },
    firstSessionMaxArousal: { type: 'number' },
    valenceAtRegistration: { type: 'number' },
    hasArousedByMovement: { type: 'boolean' },
    hasArousedByTapping: { type: 'boolean' },
    app: text(),
    appVersion: text(),
    changeset: { type: 'integer' },
    device: text(),
    rawDevice: text(),
    locale: nullableText,
    hardwareId: nullableText,
    facts: { type: 'object' },
    signupTicket: nullableText,
  },
} as const;

const claimSchema = {
  type: 'object',
  required: ['claimToken', 'email', 'password', 'agreesToTermsAndPrivacy'],
  properties: {
    claimToken: text(),
    email: text(320),
    password: text(1000),
    agreesToTermsAndPrivacy: { type: 'boolean' },
    wantsNewsletter: { type: 'boolean' },
    signupTicket: nullableText,
  },
} as const;

const loginSchema = {
  type: 'object',
  required: ['email', 'password'],
  properties: {
    email: text(320),
    password: text(1000),
    twoFactorCode: text(20),
    twoFactorChannel: { type: 'string', enum: PHONE_CHANNELS },
    deviceId: text(),
    hardwareId: nullableText,
  },
} as const;

interface RegisterBody {
  nickname: string;
  deviceId: string;
  [field: string]: unknown;
}

interface ClaimBody {
  claimToken: string;
  email: string;
  password: string;
  agreesToTermsAndPrivacy: boolean;
  wantsNewsletter?: boolean;
  signupTicket?: string | null;
}

interface LoginBody {
  email: string;
  password: string;
  twoFactorCode?: string;
  twoFactorChannel?: PhoneChannel;
}

interface SecondFactorBody {
  playerId: string;
  authenticatorSecret?: string;
  phoneNumber?: string;
  phoneChannel?: PhoneChannel;
}

export const membership: Area = {
  name: 'membership',
  schema: [
    `CREATE TABLE registrations (
       player_id TEXT PRIMARY KEY,
       device_id TEXT NOT NULL,
       game_session_id TEXT NOT NULL,
       details TEXT NOT NULL
     );
     CREATE TABLE claim_tokens (
       token_hash TEXT PRIMARY KEY,
       player_id TEXT NOT NULL UNIQUE
     );
     CREATE TABLE credentials (
       player_id TEXT PRIMARY KEY,
       email TEXT NOT NULL UNIQUE COLLATE NOCASE,
       password_hash TEXT NOT NULL,
       email_confirmed INTEGER NOT NULL,
       wants_newsletter INTEGER NOT NULL,
       claimed_utc TEXT NOT NULL
     );
     CREATE TABLE second_factors (
       player_id TEXT PRIMARY KEY,
       authenticator_secret TEXT,
       phone_number TEXT,
       phone_channel TEXT
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: RegisterBody }>(
      '/api/mobile/register',
      { schema: { body: registerSchema } },
      async (request) => register(ctx, request.body),
    );
    app.post<{ Body: ClaimBody }>(
      '/api/mobile/claim',
      { schema: { body: claimSchema } },
      async (request) => claim(ctx, request.body),
    );
    app.post<{ Body: LoginBody }>(
      '/api/mobile/login',
      { schema: { body: loginSchema } },
      async (request) => logIn(ctx, request.body),
    );
    app.get('/api/mobile/status', async (request) =>
      accountStatus(ctx, requirePlayer(ctx, request)),
    );
  },
  testRoutes(app, ctx) {
    // Turns on a second factor for a player, as the account pages of a later part will.
    app.post<{ Body: SecondFactorBody }>(
      '/__test/accounts/second-factor',
      jsonBody(
        {
          playerId: text(),
          authenticatorSecret: { type: 'string', pattern: '^[A-Za-z2-7]{16,}$' },
          phoneNumber: { type: 'string', pattern: '^\\+[0-9 ]{6,20}$' },
          phoneChannel: { type: 'string', enum: PHONE_CHANNELS },
        },
        ['playerId'],
      ),
      async (request, reply) => {
        const { playerId, authenticatorSecret, phoneNumber, phoneChannel } = request.body;
        saveSecondFactor(ctx, playerId, {
          authenticatorSecret: authenticatorSecret?.toUpperCase() ?? null,
          phoneNumber: phoneNumber ?? null,
          phoneChannel: phoneNumber ? (phoneChannel ?? 'sms') : null,
        });
        return reply.code(204).send();
      },
    );
  },
};

function register(ctx: EmulatorContext, body: RegisterBody) {
  const nickname = body.nickname.trim();
  if (nickname.length < NICKNAME_MIN || nickname.length > NICKNAME_MAX) {
    throw fail(
      400,
      'nickname_invalid',
      `A nickname has ${NICKNAME_MIN} to ${NICKNAME_MAX} characters.`,
    );
  }
  const claimToken = randomBytes(32).toString('base64url');
  const gameSessionId = randomUUID();
  const { nickname: _typed, deviceId, ...details } = body;
  const playerId = ctx.db.transaction(() => {
    const id = createPlayer(ctx, nickname);
    ctx.db
      .prepare(
        `INSERT INTO registrations (player_id, device_id, game_session_id, details)
         VALUES (?, ?, ?, ?)`,
      )
      .run(id, deviceId, gameSessionId, JSON.stringify(details));
    ctx.db
      .prepare('INSERT INTO claim_tokens (token_hash, player_id) VALUES (?, ?)')
      .run(hashOf(claimToken), id);
    return id;
  })();
  return {
    uniquePlayerId: playerId,
    token: issueToken(ctx, playerId),
    nickname,
    gameSessionId,
    claimToken,
  };
}

async function claim(ctx: EmulatorContext, body: ClaimBody) {
  const email = body.email.trim();
  if (!body.agreesToTermsAndPrivacy) {
    throw fail(400, 'terms_not_accepted', 'Agree to the terms and the privacy policy first.');
  }
  if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) {
    throw fail(400, 'email_invalid', 'That does not look like an email address.');
  }
  if (body.password.length < PASSWORD_MIN) {
    throw fail(400, 'password_too_short', `A password has at least ${PASSWORD_MIN} characters.`);
  }
  // A claim that carries a sign-up ticket must carry the one issued for this very address.
  if (body.signupTicket && !signupTicketFits(ctx, body.signupTicket, email)) {
    throw fail(400, 'signup_ticket_invalid', 'Confirm your email address again to continue.');
  }
  const passwordHash = await hashPassword(body.password);
  ctx.db.transaction(() => {
    const playerId = unclaimedPlayer(ctx, body.claimToken);
    if (ctx.db.prepare('SELECT 1 FROM credentials WHERE email = ?').get(email)) {
      throw fail(409, 'email_exists', 'An account with this email already exists.');
    }
    ctx.db
      .prepare(
        `INSERT INTO credentials
           (player_id, email, password_hash, email_confirmed, wants_newsletter, claimed_utc)
         VALUES (?, ?, ?, 0, ?, ?)`,
      )
      .run(playerId, email, passwordHash, body.wantsNewsletter ? 1 : 0, utc(ctx.clock.now()));
    ctx.db.prepare('DELETE FROM claim_tokens WHERE player_id = ?').run(playerId);
  })();
  // The emulator sends no mail; the member confirms through a later part's flow.
  return { emailSent: false };
}

function unclaimedPlayer(ctx: EmulatorContext, claimToken: string): string {
  const row = ctx.db
    .prepare(
      `SELECT c.player_id FROM claim_tokens c JOIN players p ON p.id = c.player_id
       WHERE c.token_hash = ?`,
    )
    .get(hashOf(claimToken)) as { player_id: string } | undefined;
  if (!row) {
    throw fail(404, 'claim_not_found', 'This account has already been secured, or it is gone.');
  }
  return row.player_id;
}

async function logIn(ctx: EmulatorContext, body: LoginBody) {
  const row = ctx.db
    .prepare(
      `SELECT c.player_id, c.password_hash, p.nickname FROM credentials c
       JOIN players p ON p.id = c.player_id WHERE c.email = ?`,
    )
    .get(body.email.trim()) as
    { player_id: string; password_hash: string; nickname: string } | undefined;
  if (!row || !(await verifyPassword(body.password, row.password_hash))) {
    throw fail(401, 'invalid_credentials', 'That email and password do not match.');
  }
  const factor = loadSecondFactor(ctx, row.player_id);
  if (factor) {
    const outcome = checkSecondFactor(
      factor,
      body.twoFactorCode,
      body.twoFactorChannel,
      ctx.clock.now().getTime(),
    );
    if (outcome.kind === 'challenge') return outcome.challenge;
    if (outcome.kind === 'refused') {
      throw fail(401, 'two_factor_invalid', 'That code is not right. Try the newest one.');
    }
  }
  return {
    uniquePlayerId: row.player_id,
    token: issueToken(ctx, row.player_id),
    nickname: row.nickname,
  };
}

// Claim tokens are secrets: only their digest is stored.
function hashOf(token: string): string {
  return createHash('sha256').update(token).digest('hex');
}
