// What a client does with codes, written apart from the service's own code: a device key, offline
// codes signed with it, and a check of the service's signatures, all through WebCrypto.
import { webcrypto } from 'node:crypto';

const { subtle } = webcrypto;
const ECDSA = { name: 'ECDSA', namedCurve: 'P-256' } as const;
const SIGNING = { name: 'ECDSA', hash: 'SHA-256' } as const;
// The order of the P-256 group: s and n − s both sign the same message.
const ORDER = BigInt('0xffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551');

const ascii = (text: string) => new TextEncoder().encode(text);
export const segment = (bytes: Uint8Array) => Buffer.from(bytes).toString('base64url');
export const encoded = (value: object) => segment(ascii(JSON.stringify(value)));
export const decoded = (text: string) =>
  JSON.parse(Buffer.from(text, 'base64url').toString('utf8'));

export async function serviceSignatureHolds(publicKeyHex: string, code: string) {
  const [, payload, signature] = code.split('.');
  const key = await subtle.importKey('raw', Buffer.from(publicKeyHex, 'hex'), ECDSA, false, [
    'verify',
  ]);
  return subtle.verify(SIGNING, key, Buffer.from(signature!, 'base64url'), ascii(payload!));
}

export async function deviceKey() {
  const pair = await subtle.generateKey(ECDSA, true, ['sign', 'verify']);
  const publicKeyHex = Buffer.from(await subtle.exportKey('raw', pair.publicKey)).toString('hex');
  const sign = async (text: string) =>
    segment(new Uint8Array(await subtle.sign(SIGNING, pair.privateKey, ascii(text))));
  return { publicKeyHex, sign };
}

export type Device = Awaited<ReturnType<typeof deviceKey>>;

// An offline code as a device mints it from its credential; `ea` in seconds.
export async function offlineCode(device: Device, credential: string, ea: number, j?: string) {
  const [, credentialPayload, credentialSignature] = credential.split('.');
  const now = Math.floor(Date.now() / 1000);
  const payload = encoded({ v: 1, j: j ?? crypto.randomUUID(), ia: now, ea });
  const signature = await device.sign(payload);
  return ['KS2', payload, signature, credentialPayload, credentialSignature].join('.');
}

// The same signature with the other S.
export function withOtherS(signature: string): string {
  const bytes = Buffer.from(signature, 'base64url');
  const s = BigInt(`0x${bytes.subarray(32).toString('hex')}`);
  const other = Buffer.from((ORDER - s).toString(16).padStart(64, '0'), 'hex');
  return segment(Buffer.concat([bytes.subarray(0, 32), other]));
}
