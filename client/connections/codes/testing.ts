// Signers and code builders for tests: a stand-in service key and device keys made on the spot.
import {
  bytesToHex,
  decodeBase64Url,
  encodeBase64Url,
  encodeJsonSegment,
  hexToBytes,
  type JsonObject,
} from './encoding';
import { CREDENTIAL_PREFIX } from './formats';
import { signSegment } from './signature';

export interface TestSigner {
  publicKeyHex: string;
  sign: (text: string) => Promise<string>;
}

export async function makeSigner(): Promise<TestSigner> {
  const pair = await crypto.subtle.generateKey({ name: 'ECDSA', namedCurve: 'P-256' }, true, [
    'sign',
    'verify',
  ]);
  const raw = new Uint8Array(await crypto.subtle.exportKey('raw', pair.publicKey));
  return {
    publicKeyHex: bytesToHex(raw),
    sign: async (text) => encodeBase64Url(await signSegment(pair.privateKey, text)),
  };
}

/** "PREFIX.payload.signature" with the payload signed by `signer`. */
export async function signedCode(prefix: string, payload: JsonObject, signer: TestSigner) {
  const segment = encodeJsonSegment(payload);
  return `${prefix}.${segment}.${await signer.sign(segment)}`;
}

export const issueCredential = (payload: JsonObject, service: TestSigner) =>
  signedCode(CREDENTIAL_PREFIX, payload, service);

/** An offline code or beacon: the code payload signed by `device`, then the credential. */
export async function offlineCode(
  prefix: string,
  code: JsonObject,
  device: TestSigner,
  credential: string,
) {
  const signed = await signedCode(prefix, code, device);
  return `${signed}.${credential.split('.').slice(1).join('.')}`;
}

const CURVE_ORDER = BigInt('0xffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551');

/** The same signature with S replaced by n − S: equally valid, the other value of S. */
export function otherS(signatureSegment: string): string {
  const bytes = decodeBase64Url(signatureSegment) ?? new Uint8Array(64);
  const s = BigInt(`0x${bytesToHex(bytes.slice(32))}`);
  const flipped =
    hexToBytes((CURVE_ORDER - s).toString(16).padStart(64, '0')) ?? new Uint8Array(32);
  bytes.set(flipped, 32);
  return encodeBase64Url(bytes);
}

/** Replaces one "."-separated segment of a code. */
export function withSegment(code: string, index: number, segment: string): string {
  const segments = code.split('.');
  segments[index] = segment;
  return segments.join('.');
}
