// What the rendering functions need of the interface language: its `t` (whose lookup follows
// only a table's own string leaves) and its locale code for dates.
import type { Translate, TranslationParams } from '../../foundation/i18n/translate';

export interface ReadingTexts {
  t: Translate;
  locale: string;
}

// A key exists when translating it yields something other than the key itself.
export function translatedOrNull(
  t: Translate,
  key: string,
  params?: TranslationParams,
): string | null {
  return t(key) === key ? null : t(key, params);
}
