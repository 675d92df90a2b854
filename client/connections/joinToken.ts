// Join tokens inside invitation links: "https://…/join/<token>" on the web and
// "kestrine://join/<token>" from the operating system, where "join" is the host.

const JOIN_TOKEN = /^[A-Za-z0-9_-]{20,64}$/;

export function parseJoinToken(url: string): string | null {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return null;
  }
  const segments = [parsed.hostname, ...parsed.pathname.split('/')].filter((s) => s !== '');
  const joinAt = segments.indexOf('join');
  if (joinAt < 0) return null;
  const token = segments[joinAt + 1];
  return token !== undefined && JOIN_TOKEN.test(token) ? token : null;
}
