import { directionChanges, resolveLocale } from './locales';

describe('resolveLocale', () => {
  it.each([
    [['zh-TW'], 'zh-Hant'],
    [['zh_Hant_HK'], 'zh-Hant'],
    [['zh-CN'], 'zh-Hans'],
    [['zh'], 'zh-Hans'],
    [['pt'], 'pt-BR'],
    [['pt-AO'], 'pt-PT'],
    [['pt_PT'], 'pt-PT'],
    [['en_GB'], 'en'],
    [['xx', 'de-AT'], 'de'],
    [['', 'fr-CA'], 'fr'],
    [['zh-hans'], 'zh-Hans'],
    [[], 'en'],
    [['xx', 'yy'], 'en'],
  ])('%j → %s', (tags, expected) => expect(resolveLocale(tags)).toBe(expected));
});

describe('directionChanges', () => {
  it.each([
    ['en', 'ar', true],
    ['en', 'de', false],
    ['ar', 'ur', false],
    ['ur', 'en', true],
  ])('%s → %s: %s', (a, b, expected) => expect(directionChanges(a, b)).toBe(expected));
});
