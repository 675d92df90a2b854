import { parseResetLink } from './resetLink';

describe('parseResetLink', () => {
  it.each([
    ['kestrine://recovery/reset?code=abc-_1', 'abc-_1'],
    ['kestrine://recovery/reset?code=a%2Bb#x', 'a+b'],
    ['kestrine://recovery/reset?other=1', null],
    ['kestrine://recovery/resetting?code=abc', null],
    ['kestrine://auth/callback?code=abc', null],
    [42, null],
  ])('%j → %j', (link, code) => {
    expect(parseResetLink(link)).toBe(code);
  });
});
