// The service's view of the account (GET /api/mobile/status), fetched by the identity provider and
// read by the account pages, kept on the device for the next start.
import { readLocalJson, removeLocal, writeLocal } from './localStore';
import { StorageKeys } from './storageKeys';

export type TwoFactorChannel = 'sms' | 'whatsapp';

export interface BirthChart {
  birthTimeLocal: string | null; // "HH:MM"
  birthPlace: string | null;
  placeResolved: boolean;
  timeZoneId: string | null;
}

export interface AccountStatus {
  isUnclaimed: boolean;
  hasFinishedSetup: boolean;
  email: string | null;
  emailConfirmed: boolean;
  pendingEmail: string | null;
  hasPassword: boolean;
  externalLogins: string[];
  phoneNumber: string | null;
  phoneNumberConfirmed: boolean;
  phoneVerificationIsTest: boolean;
  twoFactorEnabled: boolean;
  twoFactorAuthenticator?: boolean;
  twoFactorPhoneChannel?: TwoFactorChannel | null;
  twoFactorMethod: string | null;
  wantsNewsletter: boolean;
  notifyDirectMessages?: boolean; // counts as true when absent
  notifyDirectCalls?: boolean; // counts as true when absent
  birthDate: string | null;
  birthDateCorrected: boolean;
  birthDateFreeUntil: string | null;
  birthChart: BirthChart | null;
  country: string | null;
  bio: string | null;
  identityVerified: boolean;
  identityVerification: { status: string } | null;
}

// The service's record as it came; only its being an object is checked, the readers of each
// field cope with the field's absence.
export function loadAccountStatus(): AccountStatus | null {
  const stored = readLocalJson(StorageKeys.accountStatus);
  return isRecord(stored) ? (stored as unknown as AccountStatus) : null;
}

export function saveAccountStatus(status: AccountStatus): void {
  writeLocal(StorageKeys.accountStatus, JSON.stringify(status));
}

export function clearAccountStatus(): void {
  removeLocal(StorageKeys.accountStatus);
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
