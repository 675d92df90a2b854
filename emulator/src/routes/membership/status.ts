// GET /api/mobile/status: the service's view of an account, as the account pages read it. Fields
// that later parts fill (verification, bio) start empty.
import type { EmulatorContext } from '../../core/area.ts';
import { birthStatus } from '../account/birthStore.ts';
import { loadSecondFactor } from './secondFactor.ts';

interface CredentialRow {
  email: string;
  email_confirmed: number;
  wants_newsletter: number;
}

export function accountStatus(ctx: EmulatorContext, playerId: string) {
  const credentials = ctx.db
    .prepare('SELECT email, email_confirmed, wants_newsletter FROM credentials WHERE player_id = ?')
    .get(playerId) as CredentialRow | undefined;
  const factor = loadSecondFactor(ctx, playerId);
  return {
    isUnclaimed: credentials === undefined,
    hasFinishedSetup: false,
    email: credentials?.email ?? null,
    emailConfirmed: credentials?.email_confirmed === 1,
    pendingEmail: null,
    hasPassword: credentials !== undefined,
    externalLogins: [],
    phoneNumber: factor?.phoneNumber ?? null,
    phoneNumberConfirmed: factor?.phoneNumber != null,
    phoneVerificationIsTest: true,
    twoFactorEnabled: factor !== null,
    twoFactorAuthenticator: factor?.authenticatorSecret != null,
    twoFactorPhoneChannel: factor?.phoneChannel ?? null,
    twoFactorMethod: factor?.authenticatorSecret ? 'authenticator' : (factor?.phoneChannel ?? null),
    wantsNewsletter: credentials?.wants_newsletter === 1,
    notifyDirectMessages: true,
    notifyDirectCalls: true,
    ...birthStatus(ctx, playerId),
    country: null,
    bio: null,
    identityVerified: false,
    identityVerification: null,
  };
}
