// The sentence under a provider button when its sign-in did not go through.
import type { Translate } from '../../foundation/i18n/translate';
import { ApiError, errorLine } from '../../foundation/transport';
import { providerLabel } from './authProviders';

export function providerFailureText(code: string, provider: string, t: Translate): string {
  switch (code) {
    case 'email_exists':
      return t('connect.emailExists');
    case 'provider_linked_elsewhere':
      return t('connect.linkedElsewhere', { provider: providerLabel(provider) });
    case 'apple_unavailable':
      return t('connect.appleUnavailable');
    default:
      return `${t('connect.failed')} (${code})`;
  }
}

export function providerErrorText(error: unknown, provider: string, t: Translate): string {
  if (!(error instanceof ApiError) || !error.code) return t('connect.failed');
  const known = providerFailureText(error.code, provider, t);
  return known.startsWith(t('connect.failed')) ? errorLine(error, t) : known;
}
