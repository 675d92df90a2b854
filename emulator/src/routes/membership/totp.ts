// Authenticator codes as standard time-based one-time passwords: HMAC-SHA1 over the number of
// 30-second steps since 1970, six digits, with the secret in base32 as authenticator apps take it.
import { createHmac } from 'node:crypto';

export const TOTP_STEP_MS = 30_000;
const BASE32 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';

export function base32Decode(text: string): Buffer {
  const clean = text.replace(/[\s=]/g, '').toUpperCase();
  const bytes: number[] = [];
  let bits = 0;
  let value = 0;
  for (const char of clean) {
    const index = BASE32.indexOf(char);
    if (index < 0) throw new Error(`"${char}" is not a base32 letter`);
    value = (value << 5) | index;
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push((value >>> bits) & 0xff);
    }
  }
  return Buffer.from(bytes);
}

export function totpCode(secret: Buffer, atMs: number, digits = 6): string {
  const counter = Buffer.alloc(8);
  counter.writeBigUInt64BE(BigInt(Math.floor(atMs / TOTP_STEP_MS)));
  const mac = createHmac('sha1', secret).update(counter).digest();
  const offset = mac[mac.length - 1]! & 0x0f;
  const binary = mac.readUInt32BE(offset) & 0x7fffffff;
  return String(binary % 10 ** digits).padStart(digits, '0');
}

// The code of the current step is accepted, and of the steps just before and after it, because
// the member's clock and ours never agree exactly.
export function checkTotp(secretBase32: string, code: string, nowMs: number): boolean {
  const secret = base32Decode(secretBase32);
  const typed = code.replace(/\s/g, '');
  return [-1, 0, 1].some((step) => totpCode(secret, nowMs + step * TOTP_STEP_MS) === typed);
}
