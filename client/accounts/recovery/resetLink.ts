export const RESET_LINK = 'kestrine://recovery/reset';

// The code of a reset link, or null for any other link.
export function parseResetLink(link: unknown): string | null {
  if (typeof link !== 'string' || !link.startsWith(`${RESET_LINK}?`)) return null;
  return new URLSearchParams(link.slice(RESET_LINK.length + 1).split('#')[0]).get('code') || null;
}
