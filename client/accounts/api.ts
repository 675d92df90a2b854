// The service calls of the signed-out screens. None of them carries a token, except a provider
// start made to link a provider to the signed-in account.
import { apiPath, request } from '../foundation/transport';
import type { SignInDeviceReport } from './signInDeviceReport';

export interface EmailSignupStart {
  verificationId: string;
  expiresInMinutes?: number;
}

export async function startEmailSignup(email: string): Promise<EmailSignupStart> {
  const answer = await request<EmailSignupStart>(apiPath`/api/mobile/signup/email/start`, {
    method: 'POST',
    body: { email: email.trim() },
  });
  return answer ?? { verificationId: '' };
}

export async function checkEmailSignup(verificationId: string, code: string): Promise<string> {
  const answer = await request<{ signupTicket?: string }>(apiPath`/api/mobile/signup/email/check`, {
    method: 'POST',
    body: { verificationId, code: code.trim() },
  });
  return answer?.signupTicket ?? '';
}

export async function fetchAuthProviders(): Promise<string[]> {
  const answer = await request<{ web?: { id?: unknown }[] }>(apiPath`/api/mobile/auth/providers`);
  return (answer?.web ?? []).flatMap((entry) => (typeof entry?.id === 'string' ? [entry.id] : []));
}

export interface WebSignInStart {
  url: string;
  handoffId: string;
  expiresUtc: string;
}

export async function startWebSignIn(
  fields: SignInDeviceReport & { provider: string; platform: 'desktop' | 'web' },
  token: string | null,
): Promise<WebSignInStart> {
  const answer = await request<Partial<WebSignInStart>>(apiPath`/api/mobile/auth/web/start`, {
    method: 'POST',
    body: fields,
    token,
  });
  return {
    url: answer?.url ?? '',
    handoffId: answer?.handoffId ?? '',
    expiresUtc: answer?.expiresUtc ?? '',
  };
}

// The account a provider sign-in gives, to adopt.
export interface WebSignInAccount {
  uniquePlayerId?: string | null;
  token?: string | null;
  nickname?: string | null;
  gameSessionId?: string | null;
  claimToken?: string | null;
}

export async function completeWebSignIn(
  handoffId: string,
  code: string,
): Promise<WebSignInAccount> {
  const answer = await request<WebSignInAccount>(apiPath`/api/mobile/auth/web/complete`, {
    method: 'POST',
    body: { handoffId, code },
  });
  return answer ?? {};
}

export type RecoveryChannel = 'email' | 'sms' | 'whatsapp';

export async function startRecovery(identifier: string, channel: RecoveryChannel): Promise<void> {
  await request(apiPath`/api/mobile/recover/start`, {
    method: 'POST',
    body: { identifier: identifier.trim(), channel },
  });
}

export async function checkRecoveryPhone(
  phoneNumber: string,
  code: string,
): Promise<{ email: string; resetToken: string }> {
  const answer = await request<{ email?: string; resetToken?: string }>(
    apiPath`/api/mobile/recover/phone/check`,
    { method: 'POST', body: { phoneNumber: phoneNumber.trim(), code: code.trim() } },
  );
  return { email: answer?.email ?? '', resetToken: answer?.resetToken ?? '' };
}

export async function resetPassword(email: string, code: string, newPassword: string) {
  await request(apiPath`/api/mobile/recover/reset`, {
    method: 'POST',
    body: { email: email.trim(), code, newPassword },
  });
}
