import { describe, expect, it } from 'vitest';
import { base32Decode, checkTotp, totpCode, TOTP_STEP_MS } from './totp.ts';

// The SHA-1 test vectors of RFC 6238, appendix B.
const RFC_SECRET = Buffer.from('12345678901234567890', 'ascii');

describe('authenticator codes', () => {
  it.each([
    [59, '94287082'],
    [1111111109, '07081804'],
    [1234567890, '89005924'],
    [2000000000, '69279037'],
  ])('gives the standard code at %i s', (seconds, code) => {
    expect(totpCode(RFC_SECRET, seconds * 1000, 8)).toBe(code);
  });

  it('reads base32 secrets as authenticator apps write them', () => {
    expect(base32Decode('GEZDGNBV GY3TQOJQ')).toEqual(Buffer.from('1234567890'));
    expect(() => base32Decode('GEZ1')).toThrow();
  });

  it('accepts the neighbouring steps and nothing further', () => {
    const secret = 'GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ';
    const now = 1_700_000_000_000;
    const codeAt = (ms: number) => totpCode(base32Decode(secret), ms);
    expect(checkTotp(secret, codeAt(now - TOTP_STEP_MS), now)).toBe(true);
    expect(checkTotp(secret, codeAt(now + TOTP_STEP_MS), now)).toBe(true);
    expect(checkTotp(secret, codeAt(now - 3 * TOTP_STEP_MS), now)).toBe(false);
  });
});
