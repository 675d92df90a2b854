// The service calls of the sign-in session and the member settings. Fields left undefined are left
// out of the JSON.
import { APP_NAME, CHANGESET, MARKETING_VERSION } from '../buildInfo';
import { apiPath, request } from '../transport';
import type { AccountStatus, TwoFactorChannel } from './accountStatus';
import type { DeviceDescription } from './deviceDescription';
import {
  readServiceSettings,
  type MemberSettings,
  type ServiceSettings,
} from './memberSettingsMirror';
import type { RegistrationSignals } from './registrationSignals';

// "/api/auth" also serves the service's other apps; this one signs in without a Steam account.
const NO_STEAM_ID = 0;

export async function renewToken(playerId: string): Promise<string | null> {
  const answer = await request<{ token?: string }>(apiPath`/api/auth`, {
    method: 'POST',
    body: { uniquePlayerId: playerId, steamID: NO_STEAM_ID },
  });
  return answer?.token || null;
}

export interface RegistrationRequest extends RegistrationSignals, DeviceDescription {
  nickname: string;
  deviceId: string;
  locale: string;
  signupTicket?: string;
}

export interface Registration {
  uniquePlayerId?: string;
  token?: string;
  nickname?: string;
  gameSessionId?: string;
  claimToken?: string;
}

export async function registerPlayer(fields: RegistrationRequest): Promise<Registration> {
  const answer = await request<Registration>(apiPath`/api/mobile/register`, {
    method: 'POST',
    body: {
      ...fields,
      nickname: fields.nickname.trim(),
      app: APP_NAME,
      appVersion: MARKETING_VERSION,
      changeset: CHANGESET,
    },
  });
  return answer ?? {};
}

export interface ClaimRequest {
  claimToken: string;
  email: string;
  password: string;
  wantsNewsletter?: boolean;
  signupTicket?: string;
}

export async function claimAccount(fields: ClaimRequest): Promise<{ emailSent: boolean }> {
  const answer = await request<{ emailSent?: boolean }>(apiPath`/api/mobile/claim`, {
    method: 'POST',
    body: {
      ...fields,
      email: fields.email.trim(),
      agreesToTermsAndPrivacy: true,
      wantsNewsletter: fields.wantsNewsletter ?? false,
    },
  });
  return { emailSent: answer?.emailSent !== false };
}

export interface LogInRequest {
  email: string;
  password: string;
  twoFactorCode?: string;
  twoFactorChannel?: TwoFactorChannel;
  deviceId?: string;
}

export interface LogInAnswer {
  requiresTwoFactor?: boolean;
  twoFactorMethod?: string;
  twoFactorMethods?: string[];
  twoFactorSentTo?: string | null;
  twoFactorPhone?: string | null;
  uniquePlayerId?: string;
  token?: string;
  nickname?: string;
}

export async function logInWithPassword(fields: LogInRequest): Promise<LogInAnswer> {
  const answer = await request<LogInAnswer>(apiPath`/api/mobile/login`, {
    method: 'POST',
    body: { ...fields, email: fields.email.trim(), hardwareId: null },
  });
  return answer ?? {};
}

export async function fetchAccountStatus(token: string): Promise<AccountStatus | undefined> {
  return request<AccountStatus>(apiPath`/api/mobile/status`, { token });
}

export async function fetchMemberSettings(token: string): Promise<ServiceSettings> {
  return readServiceSettings(await request(apiPath`/api/mobile/settings`, { token }));
}

export async function saveMemberSettings(
  token: string,
  change: Partial<MemberSettings>,
): Promise<ServiceSettings> {
  return readServiceSettings(
    await request(apiPath`/api/mobile/settings`, { method: 'PUT', token, body: change }),
  );
}
