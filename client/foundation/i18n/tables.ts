import en from '../../locales/en.json';
import type { Locale } from './locales';
import type { TranslationTable } from './translate';

// English ships with the first screen; every other table is its own module, loaded only when its
// language is in use. The host's engine cannot fetch its own files, so tables are modules.
const otherTables = import.meta.glob<TranslationTable>(
  ['../../locales/*.json', '!../../locales/en.json'],
  {
    import: 'default',
  },
);

export const ENGLISH = en as TranslationTable;

export async function loadTable(locale: Locale): Promise<TranslationTable> {
  if (locale === 'en') return ENGLISH;
  const load = otherTables[`../../locales/${locale}.json`];
  return load ? load() : ENGLISH;
}
