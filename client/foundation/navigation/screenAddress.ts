// The address of one of the app's screens, written like its route file: every "[name]" of the
// pattern takes that parameter as one encoded segment (an id holding "/", "?" or "#" stays one
// segment), and the other parameters follow as the query string, absent ones left out.
//
//   screenAddress('/term/[id]/children', { id, name, view: 'all' })
import { encodeSegment } from '../transport/paths';

export type ScreenParams = Readonly<Record<string, string | number | null | undefined>>;

export function screenAddress(pattern: string, params: ScreenParams = {}): string {
  const inPath = new Set<string>();
  const path = pattern.replace(/\[([^\]]+)\]/g, (_, name: string) => {
    const value = params[name];
    if (value === null || value === undefined) throw new Error(`${pattern} needs "${name}"`);
    inPath.add(name);
    return encodeSegment(value);
  });
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(params)) {
    if (!inPath.has(name) && value !== null && value !== undefined) {
      query.append(name, String(value));
    }
  }
  const text = query.toString();
  return text ? `${path}?${text}` : path;
}
