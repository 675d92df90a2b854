import { avatarColor, initialsOf } from './avatar';
import { Palette } from './tokens';

describe('initialsOf', () => {
  it.each([
    ['Anna-Lena Schmidt', 'AS'],
    [' (Bo) ', 'B'],
    ['', '?'],
    ['   ', '?'],
    ['… — !', '?'],
    ['¡hola amigo', 'HA'],
    ['"Quoted" name', 'QN'],
    ['ada lovelace byron', 'AL'],
    ['élodie', 'É'],
    ['😀 Smile', '😀S'],
    ['𝒜da 𝔅yron', '𝒜𝔅'],
    ['يوسف أحمد', 'يأ'],
    ['张 伟', '张伟'],
  ])('%j gives %j', (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });
});

describe('avatarColor', () => {
  // Expected values come from the 32-bit hash worked out by hand; the long seeds wrap around.
  it.each([
    ['', Palette.berry],
    ['a', Palette.forest],
    ['b', Palette.pine],
    ['c', Palette.umber],
    ['d', Palette.berry],
    ['😀', Palette.umber],
    ['Kestrine member 42', Palette.forest],
    ['Anna-Lena Schmidt', Palette.forest],
    ['player-7f3a9c', Palette.umber],
  ])('seed %j is %s', (seed, color) => {
    expect(avatarColor(seed)).toBe(color);
  });
});
