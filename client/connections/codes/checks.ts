// The checks every code form shares. A code is either one service-signed statement (online) or a
// device-signed code payload followed by the service-signed credential naming that device.
import { decodeJsonSegment, type JsonObject } from './encoding';
import { FORMAT_VERSION, type TrustKeys, type Verified, type VerifyProblem } from './formats';
import { isPublicKeyHex, verifySegment } from './signature';

export interface Checked {
  wire: string;
  keyId: string;
  /** The service's statement: the online payload, or the credential of an offline code. */
  statement: JsonObject;
  /** The device-signed part of an offline code, null online. */
  code: JsonObject | null;
  id: string;
  playerId: string;
  identityId: string;
  name: string;
  issuedAt: number | null;
  expiresAt: number;
}

export const fail = (problem: VerifyProblem) => ({ ok: false, problem }) as const;

export const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);
export const seconds = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;
const laterThan = (value: unknown, now: number) => (seconds(value) ?? -Infinity) > now;

export function segmentsOf(wire: string, prefix: string, count: 3): [string, string, string] | null;
export function segmentsOf(
  wire: string,
  prefix: string,
  count: 5,
): [string, string, string, string, string] | null;
export function segmentsOf(wire: string, prefix: string, count: number): string[] | null {
  const segments = wire.split('.');
  return segments.length === count && segments[0] === prefix ? segments : null;
}

async function serviceSigned(
  segment: string,
  signature: string,
  keys: TrustKeys,
): Promise<Verified<{ payload: JsonObject; keyId: string }>> {
  const payload = decodeJsonSegment(segment);
  const keyId = text(payload?.k);
  if (!payload || keyId === null) return fail('malformed');
  const publicKey = Object.hasOwn(keys, keyId) ? keys[keyId] : null;
  if (!isPublicKeyHex(publicKey)) return fail('unknown_key');
  if (!(await verifySegment(publicKey, segment, signature))) return fail('bad_signature');
  return { ok: true, value: { payload, keyId } };
}

function issuerOf(statement: JsonObject) {
  const [id, playerId, identityId, name] = [
    text(statement.j),
    text(statement.p),
    text(statement.i),
    text(statement.n),
  ];
  if (id === null || playerId === null || identityId === null || name === null) return null;
  return { id, playerId, identityId, name };
}

const supported = (statement: JsonObject, targets: readonly string[] | null) =>
  statement.v === FORMAT_VERSION && (targets === null || targets.includes(text(statement.t) ?? ''));

/** "PREFIX.statement.signature"; `targets` null accepts any target. */
export async function checkOnline(
  wire: string,
  prefix: string,
  targets: readonly string[] | null,
  keys: TrustKeys,
  now: number,
): Promise<Verified<Checked>> {
  const segments = segmentsOf(wire, prefix, 3);
  if (!segments) return fail('malformed');
  const signed = await serviceSigned(segments[1], segments[2], keys);
  if (!signed.ok) return signed;
  const { payload, keyId } = signed.value;
  if (!supported(payload, targets)) return fail('unsupported');
  const issuer = issuerOf(payload);
  if (!issuer) return fail('malformed');
  if (!laterThan(payload.ea, now)) return fail('expired');
  const [issuedAt, expiresAt] = [seconds(payload.ia), payload.ea as number];
  return {
    ok: true,
    value: { wire, keyId, statement: payload, code: null, ...issuer, issuedAt, expiresAt },
  };
}

/** "PREFIX.code.deviceSignature.credential.serviceSignature". */
export async function checkOffline(
  wire: string,
  prefix: string,
  targets: readonly string[],
  keys: TrustKeys,
  now: number,
): Promise<Verified<Checked>> {
  const segments = segmentsOf(wire, prefix, 5);
  if (!segments) return fail('malformed');
  const signed = await serviceSigned(segments[3], segments[4], keys);
  if (!signed.ok) return signed;
  const { payload: credential, keyId } = signed.value;
  if (!isPublicKeyHex(credential.d)) return fail('malformed');
  if (!(await verifySegment(credential.d, segments[1], segments[2]))) return fail('bad_signature');
  const code = decodeJsonSegment(segments[1]);
  if (!code) return fail('malformed');
  if (code.v !== FORMAT_VERSION || !supported(credential, targets)) return fail('unsupported');
  const issuer = issuerOf(credential);
  const id = text(code.j);
  if (!issuer || id === null) return fail('malformed');
  const expiresAt = seconds(code.ea);
  if (!laterThan(credential.ea, now) || expiresAt === null || expiresAt <= now)
    return fail('expired');
  if (expiresAt > (credential.ea as number)) return fail('expired');
  return {
    ok: true,
    value: {
      wire,
      keyId,
      statement: credential,
      code,
      ...issuer,
      id,
      issuedAt: seconds(code.ia),
      expiresAt,
    },
  };
}
