// The second factor of a password sign-in: an authenticator code, or a code sent to the account's
// phone. The emulator sends no messages; its phone verification runs in test mode, where every
// phone code is PHONE_TEST_CODE.
import type { EmulatorContext } from '../../core/area.ts';
import { checkTotp } from './totp.ts';

export const PHONE_TEST_CODE = '123456';
export const PHONE_CHANNELS = ['sms', 'whatsapp'] as const;
export type PhoneChannel = (typeof PHONE_CHANNELS)[number];

export interface SecondFactor {
  authenticatorSecret: string | null; // base32
  phoneNumber: string | null;
  phoneChannel: PhoneChannel | null;
}

export interface Challenge {
  requiresTwoFactor: true;
  twoFactorMethod: 'authenticator' | PhoneChannel;
  twoFactorMethods: string[];
  twoFactorSentTo: string | null;
  twoFactorPhone: string | null;
}

export type SecondFactorOutcome =
  { kind: 'passed' } | { kind: 'challenge'; challenge: Challenge } | { kind: 'refused' };

export function loadSecondFactor(ctx: EmulatorContext, playerId: string): SecondFactor | null {
  const row = ctx.db
    .prepare(
      `SELECT authenticator_secret, phone_number, phone_channel FROM second_factors
       WHERE player_id = ?`,
    )
    .get(playerId) as
    | { authenticator_secret: string | null; phone_number: string | null; phone_channel: string }
    | undefined;
  if (!row || (!row.authenticator_secret && !row.phone_number)) return null;
  return {
    authenticatorSecret: row.authenticator_secret,
    phoneNumber: row.phone_number,
    phoneChannel: row.phone_number ? ((row.phone_channel as PhoneChannel | null) ?? 'sms') : null,
  };
}

export function saveSecondFactor(ctx: EmulatorContext, playerId: string, factor: SecondFactor) {
  ctx.db
    .prepare(
      `INSERT INTO second_factors (player_id, authenticator_secret, phone_number, phone_channel)
       VALUES (?, ?, ?, ?)
       ON CONFLICT (player_id) DO UPDATE SET authenticator_secret = excluded.authenticator_secret,
         phone_number = excluded.phone_number, phone_channel = excluded.phone_channel`,
    )
    .run(playerId, factor.authenticatorSecret, factor.phoneNumber, factor.phoneChannel);
}

// Without a code the member is asked for one: from the authenticator when the account has it,
// else (or when a phone channel was asked for) by phone. A code given with a channel is a phone
// code; one without is the authenticator's when there is one.
export function checkSecondFactor(
  factor: SecondFactor,
  code: string | undefined,
  channel: PhoneChannel | undefined,
  nowMs: number,
): SecondFactorOutcome {
  const byPhone =
    factor.phoneNumber !== null && (channel !== undefined || !factor.authenticatorSecret);
  if (!code) {
    const method = byPhone ? (channel ?? factor.phoneChannel!) : 'authenticator';
    return { kind: 'challenge', challenge: challengeOf(factor, method) };
  }
  const passed = byPhone
    ? code.trim() === PHONE_TEST_CODE
    : factor.authenticatorSecret !== null && checkTotp(factor.authenticatorSecret, code, nowMs);
  return passed ? { kind: 'passed' } : { kind: 'refused' };
}

function challengeOf(factor: SecondFactor, method: Challenge['twoFactorMethod']): Challenge {
  const phone = factor.phoneNumber === null ? null : maskPhone(factor.phoneNumber);
  return {
    requiresTwoFactor: true,
    twoFactorMethod: method,
    twoFactorMethods: [
      ...(factor.authenticatorSecret ? ['authenticator'] : []),
      ...(factor.phoneChannel ? [factor.phoneChannel] : []),
    ],
    twoFactorSentTo: method === 'authenticator' ? null : phone,
    twoFactorPhone: phone,
  };
}

// Shows enough of a number for the member to recognise it: the country code and the last two
// digits.
export function maskPhone(number: string): string {
  const digits = number.replace(/[^\d+]/g, '');
  if (digits.length <= 5) return '•'.repeat(digits.length);
  return `${digits.slice(0, 3)} ••• ${digits.slice(-2)}`;
}
