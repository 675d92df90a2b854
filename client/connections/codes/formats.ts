// The code forms a device shows, scans and signs, and what verifying one gives back.

export const BARCODE_PREFIX = 'KS1';
export const BEACON_PREFIX = 'KSP1';
export const CREDENTIAL_PREFIX = 'KSC1';
export const OFFLINE_PREFIX = 'KS2';
export const OFFLINE_BEACON_PREFIX = 'KSP2';
export const OFFLINE_BEACON_SECONDS = 900;
/** Longest lifetime a scanner accepts for an offline beacon: its 900 seconds plus clock slack. */
export const OFFLINE_BEACON_MAX_SECONDS = 960;
export const FORMAT_VERSION = 1;

/** Key id to uncompressed P-256 public key, 130 hex characters. */
export type TrustKeys = Readonly<Record<string, string>>;

export type CodeTarget = 'identity' | 'circle' | 'attend';

export type VerifyProblem =
  'malformed' | 'unknown_key' | 'bad_signature' | 'expired' | 'unsupported';

export type Verified<T> = { ok: true; value: T } | { ok: false; problem: VerifyProblem };

export interface VerifiedCode {
  id: string;
  target: CodeTarget;
  playerId: string;
  identityId: string;
  name: string;
  thumbnailUri: string | null;
  imageUrl: string | null;
  circleId: string | null;
  circleName: string | null;
  circleType: string | null;
  issuedAt: number | null;
  expiresAt: number;
  wire: string;
  keyId: string;
  offline: boolean;
}

export interface VerifiedBeacon {
  wire: string;
  id: string;
  playerId: string;
  identityId: string;
  name: string;
  imageUrl: string | null;
  circleId: string | null;
  issuedAt: number | null;
  expiresAt: number;
  offline: boolean;
}

/** Signs a payload segment's text; answers the signature segment (64 bytes r‖s, base64url). */
export type SignText = (text: string) => Promise<string>;
