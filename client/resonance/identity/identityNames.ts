// How long an identity's name may be, trimmed.
export const IDENTITY_NAME_MIN = 2;
export const IDENTITY_NAME_MAX = 40;

export function isValidIdentityName(name: string): boolean {
  const trimmed = name.trim();
  return trimmed.length >= IDENTITY_NAME_MIN && trimmed.length <= IDENTITY_NAME_MAX;
}
