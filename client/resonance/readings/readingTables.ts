// The reading and chart texts ("app.reading", "app.chart") are large, so each locale's branch is
// its own module, English included, loaded only when a reading is on screen.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import {
  interpolate,
  lookup,
  type Translate,
  type TranslationTable,
} from '../../foundation/i18n/translate';
import type { ReadingTexts } from './texts';

export type BranchModules = Record<string, () => Promise<TranslationTable>>;

const branchModules = import.meta.glob<TranslationTable>('../../locales/readings/*.json', {
  import: 'default',
});

const NO_TEXTS: TranslationTable = {};

async function loadBranch(locale: string, modules: BranchModules) {
  const load = modules[`../../locales/readings/${locale}.json`];
  if (!load) return null;
  try {
    return await load();
  } catch (error) {
    console.error(`[i18n] the ${locale} reading texts could not be loaded`, error);
    return null;
  }
}

// A branch that cannot be loaded leaves English in its place; without English either, the views
// fall back to the keys made readable.
export async function loadReadingTable(
  locale: string,
  modules: BranchModules = branchModules,
): Promise<TranslationTable> {
  const branch = await loadBranch(locale, modules);
  if (branch) return branch;
  return (locale === 'en' ? null : await loadBranch('en', modules)) ?? NO_TEXTS;
}

export interface ReadingTableCache {
  loaded(locale: string): TranslationTable | undefined;
  load(locale: string): Promise<TranslationTable>;
}

// Each locale's branch is loaded once per session.
export function readingTableCache(
  load: (locale: string) => Promise<TranslationTable> = loadReadingTable,
): ReadingTableCache {
  const tables = new Map<string, TranslationTable>();
  const pending = new Map<string, Promise<TranslationTable>>();
  return {
    loaded: (locale) => tables.get(locale),
    load(locale) {
      const table = tables.get(locale);
      if (table) return Promise.resolve(table);
      let running = pending.get(locale);
      if (!running) {
        running = load(locale).then((loaded) => {
          tables.set(locale, loaded);
          pending.delete(locale);
          return loaded;
        });
        pending.set(locale, running);
      }
      return running;
    },
  };
}

const sessionTables = readingTableCache();

// The locale's branch first, then English's, then the app's own tables (which give the key
// itself when nothing has it, so a missing text can be told apart).
export function layeredTranslate(
  branch: TranslationTable,
  english: TranslationTable,
  appT: Translate,
): Translate {
  return (key, params) => {
    const text = lookup(branch, key) ?? lookup(english, key);
    return text === undefined ? appT(key, params) : interpolate(text, params);
  };
}

interface Branches {
  locale: string;
  branch: TranslationTable;
  english: TranslationTable;
}

function loadedBranches(cache: ReadingTableCache, locale: string): Branches | null {
  const branch = cache.loaded(locale);
  const english = cache.loaded('en');
  return branch && english ? { locale, branch, english } : null;
}

// The reading texts of the interface language, null until its branch has loaded.
export function useReadingTexts(cache: ReadingTableCache = sessionTables): ReadingTexts | null {
  const { locale, t } = useTranslation();
  const [branches, setBranches] = useState(() => loadedBranches(cache, locale));

  useEffect(() => {
    let live = true;
    void Promise.all([cache.load(locale), cache.load('en')]).then(([branch, english]) => {
      if (live) setBranches({ locale, branch, english });
    });
    return () => {
      live = false;
    };
  }, [cache, locale]);

  return useMemo(() => {
    const shown = branches?.locale === locale ? branches : loadedBranches(cache, locale);
    return shown && { locale, t: layeredTranslate(shown.branch, shown.english, t) };
  }, [branches, cache, locale, t]);
}
