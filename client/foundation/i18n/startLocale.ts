import { DEFAULT_LOCALE, isLocale, resolveLocale, type Locale } from './locales';

export const LOCALE_KEY = 'ks.locale';
export const DEVICE_LOCALE_KEY = 'ks.locale.device';

export interface LocaleStart {
  locale: Locale;
  deviceLocale: Locale;
  /** What to store, when the device's language changed since the last run. */
  store: Locale | null;
}

/**
 * The locale of this run. A device whose language changed since the last run wins over the
 * member's earlier choice. A device that reports no languages at all tells us nothing, so the
 * member's choice and the last known device language stay.
 */
export function chooseStartLocale(
  deviceTags: readonly string[],
  stored: { choice: string | null; device: string | null },
): LocaleStart {
  const reported = deviceTags.some(Boolean);
  const lastDevice = isLocale(stored.device) ? stored.device : null;
  const deviceLocale = reported ? resolveLocale(deviceTags) : (lastDevice ?? DEFAULT_LOCALE);
  if (reported && deviceLocale !== stored.device) {
    return { locale: deviceLocale, deviceLocale, store: deviceLocale };
  }
  const locale = isLocale(stored.choice) ? stored.choice : deviceLocale;
  return { locale, deviceLocale, store: null };
}

export function readStored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string | null): void {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, value);
  } catch {
    // The choice still applies for this run.
  }
}
