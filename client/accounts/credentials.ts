// What a member types to sign up, sign in or get back in: the address check, the password rules and
// what a recovery identifier is.

// Non-blank characters, "@", dot-separated labels, and a last label of at least two characters.
const EMAIL_ADDRESS = /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)*\.[^\s@.]{2,}$/;

export function isEmailAddress(text: string): boolean {
  return EMAIL_ADDRESS.test(text.trim());
}

export const isUsableIdentifier = isEmailAddress;

export const PASSWORD_MIN_LENGTH = 8;

export const PASSWORD_RULES = ['length', 'lower', 'upper', 'digit', 'symbol'] as const;
export type PasswordRule = (typeof PASSWORD_RULES)[number];

const RULE_TESTS: Record<PasswordRule, (password: string) => boolean> = {
  length: (password) => [...password].length >= PASSWORD_MIN_LENGTH,
  lower: (password) => /\p{Ll}/u.test(password),
  upper: (password) => /\p{Lu}/u.test(password),
  digit: (password) => /[0-9]/.test(password),
  symbol: (password) => /[^A-Za-z0-9]/.test(password),
};

export function passwordRuleMet(rule: PasswordRule, password: string): boolean {
  return RULE_TESTS[rule](password);
}

export function passwordAcceptable(password: string): boolean {
  return PASSWORD_RULES.every((rule) => RULE_TESTS[rule](password));
}

export function passwordsMatch(password: string, repeat: string): boolean {
  return password !== '' && password === repeat;
}

export type RecoveryIdentifier = 'email' | 'phone' | null;

export function recoveryIdentifierKind(text: string): RecoveryIdentifier {
  const trimmed = text.trim();
  if (trimmed.includes('@')) return 'email';
  return /^\+?[\d\s()-]{7,}$/.test(trimmed) ? 'phone' : null;
}
