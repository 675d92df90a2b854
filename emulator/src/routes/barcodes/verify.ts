// The service's own check of a scanned code before it is redeemed: an online code ("KS1", signed
// by the service) or an offline code ("KS2", signed by a device whose key the service vouched for
// in a credential). Expiry is judged at the moment of acceptance, which may lie in the past.
import { publicKeyOf, readPayload, signatureHolds } from './codec.ts';
import { TRUSTED_KEYS } from './key.ts';

export type Target = 'identity' | 'circle' | 'attend';

export interface VerifiedCode {
  id: string; // the code's own id, for telling a replay
  target: Target;
  playerId: string;
  identityId: string;
  circleId: string | null;
}

export type Verification = { code: VerifiedCode } | { problem: 'invalid' | 'expired' };

const INVALID = { problem: 'invalid' } as const;
const EXPIRED = { problem: 'expired' } as const;
const TARGETS: readonly string[] = ['identity', 'circle', 'attend'];

const isText = (value: unknown): value is string => typeof value === 'string' && value !== '';
const expiry = (payload: Record<string, unknown>) =>
  typeof payload.ea === 'number' ? payload.ea : -Infinity;

// A payload segment signed by the service's key named in it.
function serviceStatement(payload: string, signature: string) {
  const statement = readPayload(payload);
  const hex = isText(statement?.k) ? TRUSTED_KEYS[statement.k] : undefined;
  const key = hex === undefined ? null : publicKeyOf(hex);
  if (!statement || !key || !signatureHolds(key, payload, signature)) return null;
  if (statement.v !== 1 || !TARGETS.includes(statement.t as string)) return null;
  const { j, p, i, n } = statement;
  return isText(j) && isText(p) && isText(i) && isText(n) ? statement : null;
}

function codeOf(statement: Record<string, unknown>, id: string): VerifiedCode {
  return {
    id,
    target: statement.t as Target,
    playerId: statement.p as string,
    identityId: statement.i as string,
    circleId: isText(statement.c) ? statement.c : null,
  };
}

function online(segments: string[], at: number): Verification {
  if (segments.length !== 3) return INVALID;
  const statement = serviceStatement(segments[1]!, segments[2]!);
  if (!statement) return INVALID;
  if (expiry(statement) <= at) return EXPIRED;
  return { code: codeOf(statement, statement.j as string) };
}

function offline(segments: string[], at: number): Verification {
  if (segments.length !== 5) return INVALID;
  const [, codeSegment, codeSignature, credentialSegment, credentialSignature] = segments as [
    string,
    string,
    string,
    string,
    string,
  ];
  const credential = serviceStatement(credentialSegment, credentialSignature);
  if (!credential || credential.t === 'attend' || !isText(credential.d)) return INVALID;
  const device = publicKeyOf(credential.d);
  if (!device || !signatureHolds(device, codeSegment, codeSignature)) return INVALID;
  const code = readPayload(codeSegment);
  if (!code || code.v !== 1 || !isText(code.j)) return INVALID;
  const codeExpiry = expiry(code);
  if (expiry(credential) <= at || codeExpiry <= at || codeExpiry > expiry(credential)) {
    return EXPIRED;
  }
  return { code: codeOf(credential, code.j) };
}

export function verifyCode(text: string, at: number): Verification {
  const segments = text.trim().split('.');
  switch (segments[0]) {
    case 'KS1':
      return online(segments, at);
    case 'KS2':
      return offline(segments, at);
    default:
      return INVALID;
  }
}
