// Reading a stored credential and deciding when the device should ask for a fresh one.
import { segmentsOf, seconds, text } from './checks';
import { decodeJsonSegment } from './encoding';
import { CREDENTIAL_PREFIX, OFFLINE_BEACON_PREFIX, OFFLINE_PREFIX } from './formats';

/** A credential with no more than this left (21 days) is renewed. */
export const CREDENTIAL_RENEW_SECONDS = 1_814_400;

export interface CredentialSummary {
  name: string;
  expiresAt: number;
  /** The device key the credential lets sign offline codes, null when it names none. */
  devicePublicKey: string | null;
}

export function readCredential(credential: string): CredentialSummary | null {
  const segments = segmentsOf(String(credential).trim(), CREDENTIAL_PREFIX, 3);
  const payload = segments && decodeJsonSegment(segments[1]);
  const name = text(payload?.n);
  const expiresAt = seconds(payload?.ea);
  if (name === null || expiresAt === null) return null;
  return { name, expiresAt, devicePublicKey: text(payload?.d)?.toLowerCase() ?? null };
}

/** The id of the service key a code of this form names, without checking anything. */
export function peekKeyId(code: string, prefix: string): string | null {
  const wire = String(code).trim();
  const statement =
    prefix === OFFLINE_PREFIX || prefix === OFFLINE_BEACON_PREFIX
      ? segmentsOf(wire, prefix, 5)?.[3]
      : segmentsOf(wire, prefix, 3)?.[1];
  return text(statement === undefined ? null : decodeJsonSegment(statement)?.k);
}

export interface RenewalCheck {
  now: number;
  /** The identity's current name; a credential naming it otherwise is renewed. */
  name?: string | null;
  /** The current device key: a credential for another key cannot sign anything here. */
  devicePublicKey: string;
}

export function credentialNeedsRenewal(
  stored: { credential: string; expiresAt: number },
  { now, name, devicePublicKey }: RenewalCheck,
): boolean {
  const read = readCredential(stored.credential);
  if (!read) return true;
  const left = Math.min(stored.expiresAt, read.expiresAt) - now;
  return (
    left <= CREDENTIAL_RENEW_SECONDS ||
    (name != null && read.name !== name) ||
    read.devicePublicKey !== devicePublicKey.toLowerCase()
  );
}
