// The text of codes: segments joined by ".", each base64url without padding; a payload segment
// holds a JSON object in UTF-8, times in whole seconds.
import { createPublicKey, verify, type KeyObject } from 'node:crypto';

export const segmentOf = (bytes: Buffer) => bytes.toString('base64url');

export const payloadSegment = (payload: object) =>
  segmentOf(Buffer.from(JSON.stringify(payload), 'utf8'));

const BASE64URL = /^[A-Za-z0-9_-]*$/;

function bytesOf(segment: string): Buffer | null {
  return BASE64URL.test(segment) && segment.length % 4 !== 1
    ? Buffer.from(segment, 'base64url')
    : null;
}

// The JSON object of a payload segment, or null when it is not one.
export function readPayload(segment: string): Record<string, unknown> | null {
  const bytes = bytesOf(segment);
  if (bytes === null) return null;
  try {
    const value: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
    return typeof value === 'object' && value !== null && !Array.isArray(value)
      ? (value as Record<string, unknown>)
      : null;
  } catch {
    return null;
  }
}

export const HEX_KEY = /^04[0-9a-fA-F]{128}$/;

// A P-256 public key from its 130 hex characters, or null when it is not a point of the curve.
export function publicKeyOf(hex: string): KeyObject | null {
  if (!HEX_KEY.test(hex)) return null;
  const raw = Buffer.from(hex, 'hex');
  const coordinate = (from: number) => segmentOf(raw.subarray(from, from + 32));
  try {
    return createPublicKey({
      key: { kty: 'EC', crv: 'P-256', x: coordinate(1), y: coordinate(33) },
      format: 'jwk',
    });
  } catch {
    return null;
  }
}

// Whether `signature` (r‖s) signs the ASCII text of `signed` under `key`. Either S is accepted.
export function signatureHolds(key: KeyObject, signed: string, signature: string): boolean {
  const bytes = bytesOf(signature);
  if (bytes === null || bytes.length !== 64) return false;
  return verify('sha256', Buffer.from(signed, 'ascii'), { key, dsaEncoding: 'ieee-p1363' }, bytes);
}

export const seconds = (date: Date) => Math.floor(date.getTime() / 1000);
