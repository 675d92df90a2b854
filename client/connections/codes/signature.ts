// ECDSA P-256 over SHA-256 of a segment's ASCII text, signatures as raw r‖s. WebCrypto hashes the
// message itself, and accepts either value of S, as the codes need.
import { decodeBase64Url, hexToBytes } from './encoding';

const ALGORITHM = { name: 'ECDSA', hash: 'SHA-256' } as const;
const CURVE = { name: 'ECDSA', namedCurve: 'P-256' } as const;
const PUBLIC_KEY = /^04[0-9a-fA-F]{128}$/;

export function isPublicKeyHex(value: unknown): value is string {
  return typeof value === 'string' && PUBLIC_KEY.test(value);
}

/** True only for a genuine signature; a bad key, segment or signature is simply false. */
export async function verifySegment(
  publicKeyHex: string,
  segment: string,
  signatureSegment: string,
): Promise<boolean> {
  const keyBytes = isPublicKeyHex(publicKeyHex) ? hexToBytes(publicKeyHex) : null;
  const signature = decodeBase64Url(signatureSegment);
  if (!keyBytes || signature?.length !== 64) return false;
  try {
    const key = await crypto.subtle.importKey('raw', keyBytes, CURVE, false, ['verify']);
    return await crypto.subtle.verify(ALGORITHM, key, signature, new TextEncoder().encode(segment));
  } catch {
    return false;
  }
}

export async function signSegment(key: CryptoKey, segment: string): Promise<Uint8Array> {
  return new Uint8Array(
    await crypto.subtle.sign(ALGORITHM, key, new TextEncoder().encode(segment)),
  );
}
