import { parseJoinToken } from './joinToken';

const TOKEN = 'Ab3_-xYz0123456789QrS';

describe('parseJoinToken', () => {
  it.each([
    [`kestrine://join/${TOKEN}`, TOKEN],
    [`https://kestrine.example/join/${TOKEN}`, TOKEN],
    [`https://kestrine.example/de/join/${TOKEN}?ref=mail#top`, TOKEN],
    [`https://kestrine.example/join/${TOKEN}/`, TOKEN],
    [`kestrine://join/${'a'.repeat(64)}`, 'a'.repeat(64)],
  ])('finds the token in %s', (url, token) => {
    expect(parseJoinToken(url)).toBe(token);
  });

  it.each([
    ['a link without join', `kestrine://auth/callback?token=${TOKEN}`],
    ['a token that is too short', 'kestrine://join/abc'],
    ['a token that is too long', `kestrine://join/${'a'.repeat(65)}`],
    ['a token with a character outside the alphabet', `kestrine://join/${TOKEN}!`],
    ['join as the last segment', 'https://kestrine.example/join/'],
    ['text that is not a URL', `join/${TOKEN}`],
  ])('gives null for %s', (_what, url) => {
    expect(parseJoinToken(url)).toBeNull();
  });
});
