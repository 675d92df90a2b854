// What the log-in screen shows for a second-factor challenge.
import type { LogInOutcome } from '../foundation/session/AuthProvider';

export type PhoneChannel = 'sms' | 'whatsapp';

export interface SecondFactor {
  method: 'authenticator' | PhoneChannel;
  sentTo: string | null;
  /** Whether the member may ask for a code by phone instead of (or again). */
  phoneChoices: boolean;
}

const isPhone = (method: string | undefined): method is PhoneChannel =>
  method === 'sms' || method === 'whatsapp';

export function secondFactorFrom(outcome: LogInOutcome): SecondFactor {
  const method = isPhone(outcome.twoFactorMethod) ? outcome.twoFactorMethod : 'authenticator';
  const methods = outcome.twoFactorMethods ?? [method];
  return {
    method,
    sentTo: outcome.twoFactorSentTo ?? null,
    phoneChoices: method !== 'authenticator' || methods.some(isPhone),
  };
}
