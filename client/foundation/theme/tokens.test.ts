import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Colors, Fonts, fontFamilyFor, glowShadow, Glow, isCursiveScript } from './tokens';
import { typeStyle } from './typeStyle';

describe('fonts by locale', () => {
  it.each([
    ['en', Fonts.semibold],
    ['de', Fonts.semibold],
    ['pt-BR', Fonts.semibold],
    ['hi', Fonts.semibold],
    ['sw', Fonts.semibold],
    ['ja', undefined],
    ['zh-Hant', undefined],
    ['zh_TW', undefined],
    ['ko', undefined],
    ['ar', undefined],
    ['ur', undefined],
    ['RU', undefined],
    ['el', undefined],
    ['th', undefined],
    ['bn', undefined],
    ['am', undefined],
    ['vi', undefined],
    ['ha', undefined],
  ])('%s draws semibold text in %s', (locale, face) => {
    expect(fontFamilyFor('semibold', locale)).toBe(face);
  });

  it.each([
    ['ar', true],
    ['ur', true],
    ['ar-EG', true],
    ['en', false],
    ['hi', false],
  ])('%s is cursive: %s', (locale, cursive) => {
    expect(isCursiveScript(locale)).toBe(cursive);
  });

  it('drops the letter spacing for cursive scripts only', () => {
    expect(typeStyle('eyebrow', 'en').letterSpacing).toBe(4);
    expect(typeStyle('eyebrow', 'ar').letterSpacing).toBe(0);
    expect(typeStyle('eyebrow', 'ar').fontFamily).not.toContain('Poppins');
    expect(typeStyle('title', 'de').fontFamily).toMatch(/^"Poppins-Bold", /);
  });
});

describe('style sheet colours', () => {
  // The style sheets read the colours as custom properties; they must not drift from the tokens.
  it('global.css defines every semantic colour as its token', () => {
    const defined = Object.fromEntries(
      [
        ...readFileSync(join(__dirname, 'global.css'), 'utf8').matchAll(
          /--ks-([a-z-]+):\s*([^;]+);/g,
        ),
      ].map(([, name, value]) => [name, value]),
    );
    const expected = Object.fromEntries(
      Object.entries(Colors).map(([role, value]) => [
        role.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`),
        value.toLowerCase(),
      ]),
    );
    expect(defined).toEqual(expected);
  });

  it('writes glows as shadows in their colour or another', () => {
    expect(glowShadow(Glow.hero)).toBe('0px 8px 24px rgba(236, 43, 138, 0.45)');
    expect(glowShadow(Glow.hero, '#2F6B3A')).toBe('0px 8px 24px rgba(47, 107, 58, 0.45)');
  });
});
