// What a member types into the link sheet, turned into an address the editor may store.

const SCHEME_KEPT = /^(https?|mailto):/i;
const MAIL_ADDRESS = /^[^\s@/:]+@[^\s@/:]+\.[^\s@/:]+$/;

// Null when the text is no web or mail address: "example.com" becomes "https://example.com",
// "a@b.co" "mailto:a@b.co"; a host without a dot ("localhost") and other schemes are refused.
export function normalizeLink(typed: string): string | null {
  const text = typed.trim();
  if (text === '') return null;
  const href = SCHEME_KEPT.test(text)
    ? text
    : MAIL_ADDRESS.test(text)
      ? `mailto:${text}`
      : `https://${text}`;
  let parsed: URL;
  try {
    parsed = new URL(href);
  } catch {
    return null;
  }
  if (parsed.protocol === 'mailto:') return parsed.pathname.includes('@') ? href : null;
  return parsed.hostname.includes('.') ? href : null;
}

// Links the document keeps, whether loaded, pasted or typed.
export function isAllowedLink(href: string): boolean {
  try {
    return ['http:', 'https:', 'mailto:'].includes(new URL(href).protocol);
  } catch {
    return false;
  }
}

// Pictures are only ever stored by an https address (http on the loopback emulator), never as
// data inside the document.
export function isAllowedPicture(src: string): boolean {
  try {
    const url = new URL(src);
    if (url.protocol === 'https:') return true;
    return url.protocol === 'http:' && ['127.0.0.1', 'localhost'].includes(url.hostname);
  } catch {
    return false;
  }
}

// What the picture sheet's link field accepts.
export function isHttpsPicture(typed: string): boolean {
  try {
    return new URL(typed.trim()).protocol === 'https:';
  } catch {
    return false;
  }
}
