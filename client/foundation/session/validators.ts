// Checks of what a member types when registering or signing in.

export const NICKNAME_MIN = 4;
export const NICKNAME_MAX = 24;

export type NicknameCheck = 'ok' | 'tooShort' | 'tooLong';

export function validateNickname(text: string): NicknameCheck {
  const nickname = text.trim();
  if (nickname.length < NICKNAME_MIN) return 'tooShort';
  if (nickname.length > NICKNAME_MAX) return 'tooLong';
  return 'ok';
}

// Only a first sieve against typing slips; the service decides what a valid address is.
export function looksLikeEmail(text: string): boolean {
  const email = text.trim();
  if (/\s/.test(email)) return false;
  const at = email.indexOf('@');
  if (at <= 0 || email.indexOf('@', at + 1) >= 0) return false;
  const domain = email.slice(at + 1);
  const dot = domain.indexOf('.');
  return dot > 0 && dot < domain.length - 1;
}
