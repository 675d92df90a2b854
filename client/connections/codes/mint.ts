// Minting offline codes: a code payload signed by this device, followed by the service-signed
// credential that names the device's key. Failures throw, with a message for the log.
import { segmentsOf, seconds, text } from './checks';
import { decodeJsonSegment, encodeJsonSegment, type JsonObject } from './encoding';
import {
  CREDENTIAL_PREFIX,
  FORMAT_VERSION,
  OFFLINE_BEACON_PREFIX,
  OFFLINE_BEACON_SECONDS,
  OFFLINE_PREFIX,
  type SignText,
} from './formats';

interface MintBase {
  /** The "KSC1" credential text. */
  credential: string;
  /** The new code's id, a fresh random UUID. */
  id: string;
  sign: SignText;
  /** The public key `sign` belongs to; a credential issued to another key is refused. */
  devicePublicKey: string;
  now: number;
}

export interface BarcodeMint extends MintBase {
  /** The stored credential's expiry. */
  expiresAt: number;
}

export interface BeaconMint extends MintBase {
  circleId?: string | null;
}

function openCredential(credential: string, devicePublicKey: string) {
  const segments = segmentsOf(String(credential).trim(), CREDENTIAL_PREFIX, 3);
  if (!segments) throw new Error('That is not a barcode credential.');
  const payload = decodeJsonSegment(segments[1]);
  if (!payload) throw new Error('That credential cannot be read.');
  if (text(payload.d)?.toLowerCase() !== devicePublicKey.toLowerCase()) {
    throw new Error('That credential belongs to another device key.');
  }
  return { payload, signed: `${segments[1]}.${segments[2]}` };
}

async function sealed(
  prefix: string,
  code: JsonObject,
  signedCredential: string,
  sign: SignText,
): Promise<string> {
  const segment = encodeJsonSegment(code);
  return [prefix, segment, await sign(segment), signedCredential].join('.');
}

function expiryOrThrow(expiresAt: number, now: number): number {
  if (!(expiresAt > now)) throw new Error('That credential has expired.');
  return Math.floor(expiresAt);
}

export async function mintOfflineBarcode(mint: BarcodeMint): Promise<string> {
  const { payload, signed } = openCredential(mint.credential, mint.devicePublicKey);
  const expiresAt = Math.min(mint.expiresAt, seconds(payload.ea) ?? -Infinity);
  const code = {
    v: FORMAT_VERSION,
    j: mint.id,
    ia: Math.floor(mint.now),
    ea: expiryOrThrow(expiresAt, mint.now),
  };
  return sealed(OFFLINE_PREFIX, code, signed, mint.sign);
}

export async function mintOfflineBeacon(mint: BeaconMint): Promise<string> {
  const { payload, signed } = openCredential(mint.credential, mint.devicePublicKey);
  if (payload.t !== 'identity') throw new Error('An offline beacon needs an identity credential.');
  const expiresAt = Math.min(mint.now + OFFLINE_BEACON_SECONDS, seconds(payload.ea) ?? -Infinity);
  const code = {
    v: FORMAT_VERSION,
    j: mint.id,
    ia: Math.floor(mint.now),
    ea: expiryOrThrow(expiresAt, mint.now),
    ...(mint.circleId ? { c: mint.circleId } : {}),
  };
  return sealed(OFFLINE_BEACON_PREFIX, code, signed, mint.sign);
}
