import { localeMatches, matchingNames, titleName } from './names';
import type { TermName } from './records';

describe('localeMatches', () => {
  it.each([
    ['pt', 'pt-BR', true],
    ['pt-BR', 'pt', true],
    ['pt-PT', 'pt-BR', false],
    ['PT-br', 'pt-BR', true],
    ['DE', 'de', true],
    ['zh', 'zh-Hans', true],
    ['zh-Hans', 'zh-hans', true],
    ['zh-Hant', 'zh-Hans', false],
    ['en-GB', 'en-US', false],
    ['pt', 'pl', false],
  ])('a name in %s matches the interface in %s: %s', (name, ui, expected) => {
    expect(localeMatches(name, ui)).toBe(expected);
  });
});

const name = (locale: string, text: string, isPrimary = false): TermName => ({
  id: `${locale}-${text}`,
  locale,
  name: text,
  isPrimary,
});

describe('titleName', () => {
  const climbing = [
    name('en', 'Bouldering', true),
    name('de', 'Bouldern'),
    name('pt-PT', 'Escalada em bloco'),
    name('pt', 'Boulder'),
    name('pt-BR', 'Escalada boulder', true),
  ];

  it.each([
    ['de', 'Bouldern'],
    ['pt-BR', 'Escalada boulder'], // the primary one among "pt" and "pt-BR"
    ['pt-PT', 'Escalada em bloco'], // the first among "pt-PT" and "pt"
    ['ja', 'Bouldering'], // nothing in Japanese: the primary name
  ])('in %s reads %s', (locale, expected) => {
    expect(titleName(climbing, locale, 'from the address')).toBe(expected);
  });

  it.each([
    [
      'the first name when none is primary',
      [name('fr', 'Escalade'), name('it', 'Arrampicata')],
      'Escalade',
    ],
    ['the name from the address when there are no names', [], 'from the address'],
  ])('falls back to %s', (_, names, expected) => {
    expect(titleName(names, 'ja', 'from the address')).toBe(expected);
  });

  it('is empty with neither names nor a name from the address', () => {
    expect(titleName([], 'en')).toBe('');
  });

  it('lists the names of the interface language in their order', () => {
    expect(matchingNames(climbing, 'pt-BR').map((n) => n.name)).toEqual([
      'Boulder',
      'Escalada boulder',
    ]);
  });
});
