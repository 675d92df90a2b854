// The emulator's signing key for codes and credentials. It stands in for the service's key in
// development and tests only: it is public on purpose, fixed so that a client built against the
// emulator can carry its public half as a built-in trust key, and must never sign anything real.
import { createPrivateKey, createPublicKey, sign, type KeyObject } from 'node:crypto';
import { segmentOf } from './codec.ts';

export const KEY_ID = 'k';

const PRIVATE_JWK = {
  kty: 'EC',
  crv: 'P-256',
  x: 'z3aoQvjWyIexoKI81jFnfhG3DHWfid9brm8h5YDaC-s',
  y: 'r1f65hPQSKfYFawpGVF0HITLMR-crxeDzJ8eh_zDenc',
  d: 'XGAarMMMnk9tp6SOno8PAsgjf-SrHOKxiQMLFHeNN54',
};

const privateKey = createPrivateKey({ key: PRIVATE_JWK, format: 'jwk' });

// Uncompressed point: 04, then x and y, 32 bytes each, as hex.
export function publicKeyHex(key: KeyObject): string {
  const jwk = key.export({ format: 'jwk' });
  return `04${Buffer.from(jwk.x!, 'base64url').toString('hex')}${Buffer.from(jwk.y!, 'base64url').toString('hex')}`;
}

export const PUBLIC_KEY_HEX = publicKeyHex(createPublicKey(privateKey));

// The trust table the emulator's own verifier uses: only its own key.
export const TRUSTED_KEYS: Readonly<Record<string, string>> = { [KEY_ID]: PUBLIC_KEY_HEX };

// Signs the segment's ASCII text (SHA-256 inside), answering r‖s as a segment.
export function signSegment(text: string): string {
  const signature = sign('sha256', Buffer.from(text, 'ascii'), {
    key: privateKey,
    dsaEncoding: 'ieee-p1363',
  });
  return segmentOf(signature);
}
