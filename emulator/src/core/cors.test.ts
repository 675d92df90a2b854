import { describe, expect, it } from 'vitest';
import { ALLOWED_ORIGINS, isAllowedOrigin } from './cors.ts';

describe('isAllowedOrigin', () => {
  it.each([
    ['kestrine-app://app', true],
    ['kestrine-app://kestrine', true],
    ['http://127.0.0.1:5173', true],
    ['http://127.0.0.1', true],
    ['http://localhost:4173', true],
    ['https://127.0.0.1:5173', false],
    ['http://127.0.0.2:5173', false],
    ['http://localhost.evil.example', false],
    ['http://evil.example', false],
    ['https://evil.example', false],
    ['kestrine://join', false],
    ['null', false],
    ['', false],
    ['http://127.0.0.1:5173/path', false],
  ])('%s → %s', (origin, allowed) => {
    expect(isAllowedOrigin(origin, ALLOWED_ORIGINS)).toBe(allowed);
  });

  it('takes extra schemes from the rules it is given', () => {
    const rules = [...ALLOWED_ORIGINS, { scheme: 'my-app:' }];
    expect(isAllowedOrigin('my-app://host', rules)).toBe(true);
    expect(isAllowedOrigin('my-app://host', ALLOWED_ORIGINS)).toBe(false);
  });
});
