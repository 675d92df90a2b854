import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { I18nProvider, useTranslation } from '../../foundation/i18n/I18nProvider';
import type { TranslationTable } from '../../foundation/i18n/translate';
import {
  loadReadingTable,
  readingTableCache,
  useReadingTexts,
  type BranchModules,
} from './readingTables';

const branch = (reading: Record<string, string>): TranslationTable => ({
  app: { reading: { astrology: reading } },
});
const ENGLISH = branch({ sun: 'Sun', moon: 'Moon', mars: 'Mars' });
const GERMAN = branch({ sun: 'Sonne' });
const FRENCH = branch({ sun: 'Soleil', moon: 'Lune' });
const path = (locale: string) => `../../locales/readings/${locale}.json`;

function modules(tables: Record<string, () => Promise<TranslationTable>>): BranchModules {
  return Object.fromEntries(Object.entries(tables).map(([locale, load]) => [path(locale), load]));
}

const working = modules({
  en: () => Promise.resolve(ENGLISH),
  de: () => Promise.resolve(GERMAN),
  fr: () => Promise.resolve(FRENCH),
});
const offline = () => Promise.reject(new Error('offline'));

let consoleError: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => consoleError.mockRestore());

describe('loadReadingTable', () => {
  it.each<[string, string, BranchModules, TranslationTable]>([
    ['its own branch', 'de', working, GERMAN],
    [
      'English for a branch that fails',
      'de',
      modules({ en: () => Promise.resolve(ENGLISH), de: offline }),
      ENGLISH,
    ],
    ['English for a locale without a branch', 'sw', working, ENGLISH],
    ['nothing when English fails too', 'de', modules({ en: offline, de: offline }), {}],
  ])('gives %s', async (_, locale, tables, expected) => {
    expect(await loadReadingTable(locale, tables)).toEqual(expected);
  });
});

describe('useReadingTexts', () => {
  const wrapper = (locale: string) =>
    function Wrapper({ children }: { children: ReactNode }) {
      return <I18nProvider deviceTags={[locale]}>{children}</I18nProvider>;
    };

  function mount(locale: string, tables: BranchModules) {
    const load = vi.fn((code: string) => loadReadingTable(code, tables));
    const cache = readingTableCache(load);
    const hook = renderHook(() => ({ texts: useReadingTexts(cache), i18n: useTranslation() }), {
      wrapper: wrapper(locale),
    });
    return { hook, load };
  }

  const t = (hook: ReturnType<typeof mount>['hook'], key: string) =>
    hook.result.current.texts!.t(key);

  it("looks a key up in the locale's branch, then English's, then the app's own table", async () => {
    const { hook } = mount('de', working);
    await waitFor(() => expect(hook.result.current?.texts).toBeTruthy());
    expect(hook.result.current.texts!.locale).toBe('de');
    expect(t(hook, 'app.reading.astrology.sun')).toBe('Sonne');
    expect(t(hook, 'app.reading.astrology.moon')).toBe('Moon');
    expect(t(hook, 'app.resonance.fromBirthChart')).toBe('Aus deinem Geburtshoroskop');
    expect(t(hook, 'app.reading.astrology.pluto')).toBe('app.reading.astrology.pluto');
    expect(t(hook, 'app.reading.astrology.constructor')).toBe('app.reading.astrology.constructor');
  });

  it('reads English where the branch of the language fails to load', async () => {
    const { hook } = mount('de', modules({ en: () => Promise.resolve(ENGLISH), de: offline }));
    await waitFor(() => expect(hook.result.current?.texts).toBeTruthy());
    expect(t(hook, 'app.reading.astrology.sun')).toBe('Sun');
    expect(consoleError).toHaveBeenCalled();
  });

  it('follows the interface language, loading each branch once', async () => {
    const { hook, load } = mount('de', working);
    await waitFor(() => expect(hook.result.current?.texts?.locale).toBe('de'));
    await act(() => hook.result.current.i18n.setLocale('fr'));
    await waitFor(() => expect(hook.result.current.texts?.locale).toBe('fr'));
    expect(t(hook, 'app.reading.astrology.moon')).toBe('Lune');
    await act(() => hook.result.current.i18n.setLocale('de'));
    expect(hook.result.current.texts?.locale).toBe('de');
    expect(t(hook, 'app.reading.astrology.sun')).toBe('Sonne');
    expect(load.mock.calls.map(([code]) => code).sort()).toEqual(['de', 'en', 'fr']);
  });
});
