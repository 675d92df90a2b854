// One-time codes and secret tokens of the signed-out flows (sign-up, provider sign-in, recovery).
// Only digests are stored; a typed code is compared with the stored digest in constant time, and a
// code dies after its expiry, its first use or too many wrong tries.
import { createHash, randomBytes, randomInt, timingSafeEqual } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';

export const CODE_ATTEMPTS_MAX = 5;

export function sixDigitCode(): string {
  return String(randomInt(0, 1_000_000)).padStart(6, '0');
}

export function secretToken(): string {
  return randomBytes(32).toString('base64url');
}

export function digestOf(text: string): string {
  return createHash('sha256').update(text).digest('hex');
}

export function matchesDigest(text: string, digest: string): boolean {
  const actual = Buffer.from(digestOf(text), 'hex');
  const expected = Buffer.from(digest, 'hex');
  return actual.length === expected.length && timingSafeEqual(actual, expected);
}

// The columns every code table of these flows has.
export interface PendingCode {
  id: string;
  code_hash: string;
  expires_utc: string;
  attempts: number;
  consumed: number;
}

export type CodeTable = 'signup_codes' | 'web_handoffs' | 'recovery_codes' | 'recovery_resets';

// Uses up a pending code when `typed` is right; otherwise counts the try and refuses.
export function redeemCode(
  ctx: EmulatorContext,
  table: CodeTable,
  pending: PendingCode | undefined,
  typed: string,
): void {
  if (!pending || pending.consumed) {
    throw fail(404, 'code_not_found', 'That code is no longer valid. Ask for a new one.');
  }
  if (Date.parse(pending.expires_utc) <= ctx.clock.now().getTime()) {
    throw fail(410, 'code_expired', 'That code has expired. Ask for a new one.');
  }
  if (pending.attempts >= CODE_ATTEMPTS_MAX) {
    throw fail(429, 'too_many_attempts', 'Too many wrong tries. Ask for a new code.');
  }
  if (!matchesDigest(typed.trim(), pending.code_hash)) {
    ctx.db.prepare(`UPDATE ${table} SET attempts = attempts + 1 WHERE id = ?`).run(pending.id);
    throw fail(400, 'code_invalid', 'That code is not right. Check it and try again.', {
      attemptsLeft: CODE_ATTEMPTS_MAX - pending.attempts - 1,
    });
  }
  ctx.db.prepare(`UPDATE ${table} SET consumed = 1 WHERE id = ?`).run(pending.id);
}

export function expiresIn(ctx: EmulatorContext, minutes: number): string {
  return new Date(ctx.clock.now().getTime() + minutes * 60_000).toISOString();
}
