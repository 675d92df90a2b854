// Service paths. Every value from data that goes into a path (an id, a token, a name) is encoded
// by `apiPath`, and `request` and its variants take only what `apiPath` or `withQuery` made, so a
// call site cannot forget: a raw string does not type-check.
//
//   apiPath`/api/mobile/links/resolve/${token}`
//   withQuery(apiPath`/api/mobile/terms/search`, { q: text, limit: 20 })
import { API_BASE_URL } from '../buildInfo';

declare const apiPathBrand: unique symbol;
export type ApiPath = string & { readonly [apiPathBrand]: true };

export type PathSegment = string | number;

export function apiPath(literals: TemplateStringsArray, ...segments: PathSegment[]): ApiPath {
  if (!literals[0]?.startsWith('/')) throw new Error('A service path starts with "/"');
  let path = literals[0];
  segments.forEach((segment, i) => {
    path += encodeSegment(segment) + literals[i + 1];
  });
  return path as ApiPath;
}

// Encodes one path segment. Values no URL can carry as a segment are refused: an empty one would
// drop the segment, and "." or ".." (even percent-encoded) are resolved by the URL parser, so the
// call would go to another address.
export function encodeSegment(segment: PathSegment): string {
  const text = String(segment);
  if (text === '' || text === '.' || text === '..') {
    throw new Error(`"${text}" cannot be a service path segment`);
  }
  return encodeURIComponent(text);
}

export type QueryValue = string | number | boolean | null | undefined;

// Appends URL-encoded query parameters, leaving out absent ones, and the "?" when none remain.
// A list value repeats its parameter.
export function withQuery(
  path: ApiPath,
  params: Readonly<Record<string, QueryValue | readonly QueryValue[]>>,
): ApiPath {
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(params)) {
    for (const item of Array.isArray(value) ? value : [value]) {
      if (item !== null && item !== undefined) query.append(name, String(item));
    }
  }
  const text = query.toString();
  if (!text) return path;
  return `${path}${path.includes('?') ? '&' : '?'}${text}` as ApiPath;
}

export function serviceUrl(path: ApiPath): string {
  return API_BASE_URL + path;
}
