// Which of a term's names a member sees. The client picks names from a term record by the same
// rules, so a summary's `name` and the term screen's title always agree.

export interface TermName {
  id: string;
  locale: string;
  name: string;
  isPrimary: boolean;
}

export const ENGLISH = 'en';

function languageOf(locale: string): string {
  return locale.split('-')[0]!;
}

// "pt" matches "pt-BR" and the other way round, but "pt-PT" never matches "pt-BR".
export function localeMatches(nameLocale: string, interfaceLocale: string): boolean {
  const name = nameLocale.toLowerCase();
  const shown = interfaceLocale.toLowerCase();
  if (name === shown) return true;
  if (!name.includes('-') && name === languageOf(shown)) return true;
  return !shown.includes('-') && shown === languageOf(name);
}

export function titleName(names: readonly TermName[], locale: string): string {
  const matching = names.filter((n) => localeMatches(n.locale, locale));
  const pick =
    matching.find((n) => n.isPrimary) ?? matching[0] ?? names.find((n) => n.isPrimary) ?? names[0];
  return pick?.name ?? '';
}

// Case-insensitive comparison that does not depend on the machine's own locale.
export function folded(text: string): string {
  return text.normalize('NFKC').toLowerCase();
}

export function collatorFor(locale: string): Intl.Collator {
  try {
    return new Intl.Collator(locale, { sensitivity: 'base' });
  } catch {
    return new Intl.Collator(ENGLISH, { sensitivity: 'base' });
  }
}
