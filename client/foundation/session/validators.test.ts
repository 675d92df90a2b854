import { looksLikeEmail, validateNickname } from './validators';

describe('validateNickname', () => {
  it.each([
    ['three letters padded with blanks', '   abc   ', 'tooShort'],
    ['four letters', 'Wren', 'ok'],
    ['24 characters', 'x'.repeat(24), 'ok'],
    ['24 characters with blanks around', `  ${'x'.repeat(24)}  `, 'ok'],
    ['25 characters', 'x'.repeat(25), 'tooLong'],
  ])('%s', (_case, text, expected) => {
    expect(validateNickname(text)).toBe(expected);
  });
});

describe('looksLikeEmail', () => {
  it.each([
    ['wren@example.org', true],
    ['  wren@example.org  ', true],
    ['w@mail.example.org', true],
    ['wren@example', false],
    ['wren@.example.org', false],
    ['wren@example.', false],
    ['wren@@example.org', false],
    ['wren@example@org.net', false],
    ['@example.org', false],
    ['wren ashby@example.org', false],
    ['wren@exam ple.org', false],
    ['', false],
  ])('%j → %s', (text, expected) => {
    expect(looksLikeEmail(text)).toBe(expected);
  });
});
