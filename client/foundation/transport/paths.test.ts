import { API_BASE_URL } from '../buildInfo';
import { apiPath, encodeSegment, serviceUrl, withQuery } from './paths';

describe('apiPath', () => {
  it.each([
    ['abc', '/api/mobile/circles/abc/members'],
    ['a/b', '/api/mobile/circles/a%2Fb/members'],
    ['a?b#c', '/api/mobile/circles/a%3Fb%23c/members'],
    ['...', '/api/mobile/circles/.../members'],
    ['a b%', '/api/mobile/circles/a%20b%25/members'],
    ['Zoë 🎵', '/api/mobile/circles/Zo%C3%AB%20%F0%9F%8E%B5/members'],
    [42, '/api/mobile/circles/42/members'],
  ])('encodes %j as one segment', (id, expected) => {
    expect(apiPath`/api/mobile/circles/${id}/members`).toBe(expected);
  });

  it('keeps a path without data as it is', () => {
    expect(apiPath`/api/mobile/reachable`).toBe('/api/mobile/reachable');
  });

  it.each(['', '.', '..'])('refuses %j, which would lead to another address', (id) => {
    expect(() => apiPath`/api/mobile/circles/${id}/members`).toThrow(/cannot be/);
  });

  it('keeps the segment it encodes when the URL is parsed', () => {
    const url = new URL(serviceUrl(apiPath`/api/mobile/circles/${'../a/..'}/members`));
    expect(url.pathname).toBe('/api/mobile/circles/..%2Fa%2F../members');
  });

  it('refuses a path without a leading slash', () => {
    expect(() => apiPath`api/mobile`).toThrow(/starts with/);
  });

  it('encodes segments for callers that build paths in pieces', () => {
    expect(encodeSegment('x/y')).toBe('x%2Fy');
  });
});

describe('withQuery', () => {
  const base = apiPath`/api/mobile/terms/search`;

  it.each([
    [{}, '/api/mobile/terms/search'],
    [{ q: undefined, after: null }, '/api/mobile/terms/search'],
    [{ q: 'rock & roll', limit: 20 }, '/api/mobile/terms/search?q=rock+%26+roll&limit=20'],
    [{ open: true }, '/api/mobile/terms/search?open=true'],
    [{ kind: ['Interest', 'Skill'] }, '/api/mobile/terms/search?kind=Interest&kind=Skill'],
    [{ q: '' }, '/api/mobile/terms/search?q='],
  ])('%j → %s', (params, expected) => {
    expect(withQuery(base, params)).toBe(expected);
  });

  it('adds to a query that is already there', () => {
    expect(withQuery(withQuery(base, { a: 1 }), { b: 2 })).toBe('/api/mobile/terms/search?a=1&b=2');
  });
});

describe('serviceUrl', () => {
  it('puts the service base in front', () => {
    expect(serviceUrl(apiPath`/api/auth`)).toBe(`${API_BASE_URL}/api/auth`);
  });
});
