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

// A table that cannot be loaded leaves English in its place, rather than no text at all.
export async function loadTable(
  locale: Locale,
  tables: Record<string, () => Promise<TranslationTable>> = otherTables,
): Promise<TranslationTable> {
  if (locale === 'en') return ENGLISH;
  const load = tables[`../../locales/${locale}.json`];
  if (!load) return ENGLISH;
  try {
    return await load();
  } catch (error) {
    console.error(`[i18n] the ${locale} table could not be loaded; English stands in`, error);
    return ENGLISH;
  }
}
