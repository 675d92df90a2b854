import { LOCALES } from '../foundation/i18n/locales';
import type { TranslationTable } from '../foundation/i18n/translate';

// The main tables, and the reading and chart texts that load with the screens that show them.
const SETS = {
  main: import.meta.glob<TranslationTable>('./*.json', { eager: true, import: 'default' }),
  readings: import.meta.glob<TranslationTable>('./readings/*.json', {
    eager: true,
    import: 'default',
  }),
};
const tableOf = (set: keyof typeof SETS, code: string) =>
  SETS[set][set === 'main' ? `./${code}.json` : `./readings/${code}.json`];

function leaves(node: TranslationTable, prefix = ''): Map<string, unknown> {
  const out = new Map<string, unknown>();
  for (const [key, value] of Object.entries(node)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (value !== null && typeof value === 'object') {
      for (const [leaf, text] of leaves(value as TranslationTable, path)) out.set(leaf, text);
    } else out.set(path, value);
  }
  return out;
}

const placeholders = (text: string) => [...text.matchAll(/\{\{(\w+)\}\}/g)].map((m) => m[1]).sort();

// Texts that stay the same in many languages: names, and words most languages borrowed.
const SAME_EVERYWHERE = new Set([
  'Kestrine',
  'Chat',
  'Video',
  'OK',
  'Online',
  'Offline',
  'Email',
  'VR',
]);
const MOST_UNTRANSLATED = 0.1;

// Chart values that are names in another tradition's language, kept in their romanised form
// wherever the Latin script is used.
const TRANSLITERATED = new Set([
  'graha',
  'rashi',
  'nakshatra',
  'koota',
  'tithi',
  'yoga',
  'crossQuarterDay',
]);
const wordsIn = (text: string) => /\p{L}/u.test(text.replace(/\{\{\w+\}\}/g, ''));

// Whether a text may read the same as in English without counting as left untranslated.
const MAY_STAY_ENGLISH: Record<keyof typeof SETS, (key: string, text: string) => boolean> = {
  main: (_key, text) => SAME_EVERYWHERE.has(text),
  readings: (key, text) => TRANSLITERATED.has(key.split('.')[2]!) || !wordsIn(text),
};

describe.each(Object.keys(SETS) as (keyof typeof SETS)[])('the %s tables', (set) => {
  const english = leaves(tableOf(set, 'en')!);

  describe.each(LOCALES.filter((code) => code !== 'en'))('in %s', (code) => {
    const table = tableOf(set, code);
    const own = table ? leaves(table) : new Map<string, unknown>();

    it('exist and have exactly the English keys', () => {
      expect(table, `${set} ${code}`).toBeDefined();
      expect([...own.keys()].sort()).toEqual([...english.keys()].sort());
    });

    it('have text leaves with the same placeholders as English', () => {
      const wrong = [...english].filter(([key, text]) => {
        const mine = own.get(key);
        return (
          typeof mine !== 'string' ||
          mine.trim() === '' ||
          placeholders(mine).join() !== placeholders(text as string).join()
        );
      });
      expect(wrong.map(([key]) => key)).toEqual([]);
    });

    it('are translated, not copied', () => {
      const copied = [...english].filter(
        ([key, text]) => own.get(key) === text && !MAY_STAY_ENGLISH[set](key, text as string),
      );
      expect(
        copied.length / english.size,
        copied.map(([key]) => key).join(', '),
      ).toBeLessThanOrEqual(MOST_UNTRANSLATED);
    });
  });
});
