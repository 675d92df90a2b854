import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { setCurrentLocale } from '../transport';
import { directionChanges, getDeviceLocales, isLocale, isRTL, type Locale } from './locales';
import {
  chooseStartLocale,
  DEVICE_LOCALE_KEY,
  LOCALE_KEY,
  readStored,
  writeStored,
} from './startLocale';
import { ENGLISH, loadTable } from './tables';
import { makeTranslate, type Translate, type TranslationTable } from './translate';

export interface I18nValue {
  locale: Locale;
  deviceLocale: Locale;
  override: Locale | null;
  setLocale: (code: Locale | null) => Promise<{ needsRestart: boolean }>;
  t: Translate;
}

const I18nContext = createContext<I18nValue | null>(null);

function applyDirection(locale: Locale) {
  document.documentElement.dir = isRTL(locale) ? 'rtl' : 'ltr';
  document.documentElement.lang = locale;
}

function startOnce(deviceTags: readonly string[]) {
  const start = chooseStartLocale(deviceTags, {
    choice: readStored(LOCALE_KEY),
    device: readStored(DEVICE_LOCALE_KEY),
  });
  if (start.store) {
    writeStored(LOCALE_KEY, start.store);
    writeStored(DEVICE_LOCALE_KEY, start.store);
  }
  const choice = readStored(LOCALE_KEY);
  applyDirection(start.locale);
  // Set before any child mounts, so the very first service call already carries the language.
  setCurrentLocale(start.locale);
  return { ...start, override: isLocale(choice) ? choice : null };
}

interface Active {
  locale: Locale;
  override: Locale | null;
  table: TranslationTable | null;
}

export function I18nProvider({
  children,
  deviceTags = getDeviceLocales(),
}: {
  children: ReactNode;
  deviceTags?: readonly string[];
}) {
  const [start] = useState(() => startOnce(deviceTags));
  const [active, setActive] = useState<Active>({
    locale: start.locale,
    override: start.override,
    table: start.locale === 'en' ? ENGLISH : null,
  });

  useEffect(() => {
    if (active.table) return;
    let live = true;
    void loadTable(start.locale).then((table) => {
      if (live) setActive((current) => (current.table ? current : { ...current, table }));
    });
    return () => {
      live = false;
    };
  }, [start.locale, active.table]);

  // Only the latest choice applies, whichever table arrives last.
  const latestChoice = useRef(0);
  const setLocale = useCallback(
    async (code: Locale | null) => {
      if (code !== null && !isLocale(code))
        throw new Error(`setLocale: "${String(code)}" is not one of the locales`);
      const target = code ?? start.deviceLocale;
      const needsRestart = directionChanges(active.locale, target);
      const choice = ++latestChoice.current;
      writeStored(LOCALE_KEY, code);
      writeStored(DEVICE_LOCALE_KEY, start.deviceLocale);
      const table = await loadTable(target);
      if (choice === latestChoice.current) {
        setCurrentLocale(target);
        setActive({ locale: target, override: code, table });
      }
      return { needsRestart };
    },
    [active.locale, start.deviceLocale],
  );

  const value = useMemo<I18nValue>(
    () => ({
      locale: active.locale,
      deviceLocale: start.deviceLocale,
      override: active.override,
      setLocale,
      t: makeTranslate(active.table ?? ENGLISH, ENGLISH),
    }),
    [active, setLocale, start.deviceLocale],
  );

  // The ground colour stays up while the first table loads, as it does for the rest of start-up.
  if (!active.table) return null;
  return <I18nContext.Provider value={value}>{children}</I18nContext.Provider>;
}

export function useTranslation(): I18nValue {
  const value = useContext(I18nContext);
  if (!value) throw new Error('useTranslation must be used inside <I18nProvider>');
  return value;
}
