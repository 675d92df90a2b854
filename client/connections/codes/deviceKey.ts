// This device's signing key for offline codes. Made once, kept as the private scalar in hex in the
// credential store, held in memory after first use. Only a missing key is replaced: a read that
// fails must not orphan every credential issued to the key still stored.
import { readKey, writeKey } from '../../foundation/session/keyStore';
import { StorageKeys } from '../../foundation/session/storageKeys';
import { bytesToHex, decodeBase64Url, encodeBase64Url, hexToBytes } from './encoding';
import type { SignText } from './formats';
import { signSegment } from './signature';

export interface DeviceKey {
  /** Uncompressed public point, 130 hex characters. */
  publicKeyHex: string;
  /** Signs a text; answers the signature segment. */
  sign: SignText;
}

const CURVE = { name: 'ECDSA', namedCurve: 'P-256' } as const;
// PKCS#8 wrapping of a bare P-256 scalar: WebCrypto imports no raw private keys.
const PKCS8_PREFIX = '3041020100301306072a8648ce3d020106082a8648ce3d030107042730250201010420';
const SCALAR = /^[0-9a-fA-F]{64}$/;

let loading: Promise<DeviceKey> | null = null;

export function getDeviceKey(): Promise<DeviceKey> {
  if (loading) return loading;
  const attempt = loadOrCreate();
  loading = attempt;
  // A failure is not remembered: the next call reads the store again.
  attempt.catch(() => {
    if (loading === attempt) loading = null;
  });
  return attempt;
}

/** Drops the key from memory; the next use reads it from the store again. */
export function forgetDeviceKey(): void {
  loading = null;
}

async function loadOrCreate(): Promise<DeviceKey> {
  const stored = await readKey(StorageKeys.deviceKey);
  if (stored === null) return create();
  if (!SCALAR.test(stored)) throw new Error('The stored device key cannot be read.');
  const pkcs8 = hexToBytes(PKCS8_PREFIX + stored) as Uint8Array<ArrayBuffer>;
  const privateKey = await crypto.subtle.importKey('pkcs8', pkcs8, CURVE, true, ['sign']);
  return deviceKeyOf(privateKey, await crypto.subtle.exportKey('jwk', privateKey));
}

async function create(): Promise<DeviceKey> {
  const pair = await crypto.subtle.generateKey(CURVE, true, ['sign', 'verify']);
  const jwk = await crypto.subtle.exportKey('jwk', pair.privateKey);
  await writeKey(StorageKeys.deviceKey, jwkHex(jwk.d));
  return deviceKeyOf(pair.privateKey, jwk);
}

function deviceKeyOf(privateKey: CryptoKey, jwk: JsonWebKey): DeviceKey {
  return {
    publicKeyHex: `04${jwkHex(jwk.x)}${jwkHex(jwk.y)}`,
    sign: async (text) => encodeBase64Url(await signSegment(privateKey, text)),
  };
}

function jwkHex(field: string | undefined): string {
  const bytes = decodeBase64Url(field ?? '');
  if (bytes?.length !== 32) throw new Error('The device key is incomplete.');
  return bytesToHex(bytes);
}
