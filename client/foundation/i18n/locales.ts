// The 24 languages the client speaks.

export const LOCALES = [
  'en',
  'de',
  'fr',
  'es',
  'it',
  'pl',
  'tr',
  'ru',
  'el',
  'pt-BR',
  'pt-PT',
  'hi',
  'ur',
  'bn',
  'id',
  'vi',
  'th',
  'ja',
  'ko',
  'zh-Hans',
  'zh-Hant',
  'ar',
  'sw',
  'ha',
] as const;

export type Locale = (typeof LOCALES)[number];

export const DEFAULT_LOCALE: Locale = 'en';

/** Each language's name in itself; the key order is the language picker's. */
export const LOCALE_NAMES: Readonly<Record<Locale, string>> = {
  en: 'English',
  de: 'Deutsch',
  fr: 'Français',
  es: 'Español',
  'pt-BR': 'Português (Brasil)',
  'pt-PT': 'Português (Portugal)',
  it: 'Italiano',
  el: 'Ελληνικά',
  th: 'ไทย',
  id: 'Bahasa Indonesia',
  ja: '日本語',
  ko: '한국어',
  'zh-Hans': '简体中文',
  'zh-Hant': '繁體中文',
  pl: 'Polski',
  tr: 'Türkçe',
  ru: 'Русский',
  hi: 'हिन्दी',
  ur: 'اردو',
  bn: 'বাংলা',
  vi: 'Tiếng Việt',
  ar: 'العربية',
  sw: 'Kiswahili',
  ha: 'Hausa',
};

/** The product's name as written in each language and script. */
export const BRAND_NAMES: Readonly<Record<Locale, string>> = {
  en: 'Kestrine',
  de: 'Kestrine',
  fr: 'Kestrine',
  es: 'Kestrine',
  it: 'Kestrine',
  pl: 'Kestrine',
  tr: 'Kestrine',
  ru: 'Кестрин',
  el: 'Κέστριν',
  'pt-BR': 'Kestrine',
  'pt-PT': 'Kestrine',
  hi: 'केस्ट्रिन',
  ur: 'کیسٹرین',
  bn: 'কেস্ট্রিন',
  id: 'Kestrine',
  vi: 'Kestrine',
  th: 'เคสทรีน',
  ja: 'ケストリン',
  ko: '케스트린',
  'zh-Hans': '凯斯特林',
  'zh-Hant': '凱斯特林',
  ar: 'كيسترين',
  sw: 'Kestrine',
  ha: 'Kestrine',
};

export const RTL_LOCALES: ReadonlySet<Locale> = new Set<Locale>(['ar', 'ur']);

export function isLocale(code: unknown): code is Locale {
  return typeof code === 'string' && (LOCALES as readonly string[]).includes(code);
}

export const isRTL = (code: string) => RTL_LOCALES.has(code as Locale);

export const directionChanges = (a: string, b: string) => isRTL(a) !== isRTL(b);

const TRADITIONAL_CHINESE = ['hant', '-tw', '-hk', '-mo'];
const EUROPEAN_PORTUGUESE = ['-pt', '-ao', '-mz', '-cv', '-gw', '-st', '-tl'];

/** Turns the device's language tags, best first, into one of the 24 codes. */
export function resolveLocale(tags: readonly string[]): Locale {
  for (const raw of tags) {
    if (!raw) continue;
    const tag = raw.replace('_', '-');
    const lower = tag.toLowerCase();
    const base = lower.split('-')[0];
    if (base === 'zh')
      return TRADITIONAL_CHINESE.some((m) => lower.includes(m)) ? 'zh-Hant' : 'zh-Hans';
    if (base === 'pt')
      return EUROPEAN_PORTUGUESE.some((m) => lower.includes(m)) ? 'pt-PT' : 'pt-BR';
    if (isLocale(tag)) return tag;
    if (isLocale(base)) return base;
  }
  return DEFAULT_LOCALE;
}

/** The browser's language list, best first; empty when the page cannot tell. */
export function getDeviceLocales(): string[] {
  if (typeof navigator === 'undefined') return [];
  if (navigator.languages?.length) return [...navigator.languages];
  return navigator.language ? [navigator.language] : [];
}
