// Which of a term's names belong to the interface language, and the one its title shows.
import type { TermName } from './records';

const language = (tag: string) => tag.split('-')[0];

// "pt" and "pt-BR" match each other both ways; "pt-PT" and "pt-BR" do not.
export function localeMatches(nameLocale: string, interfaceLocale: string): boolean {
  const name = nameLocale.toLowerCase();
  const ui = interfaceLocale.toLowerCase();
  if (name === ui) return true;
  if (!name.includes('-') && name === language(ui)) return true;
  return !ui.includes('-') && ui === language(name);
}

export function matchingNames(names: readonly TermName[], locale: string): TermName[] {
  return names.filter((name) => localeMatches(name.locale, locale));
}

const primaryOrFirst = (names: readonly TermName[]) =>
  names.find((name) => name.isPrimary) ?? names[0];

// The name a term's screen shows: one in the interface language, else its primary name in any
// language, else the name the address brought along.
export function titleName(names: readonly TermName[], locale: string, routeName = ''): string {
  const chosen = primaryOrFirst(matchingNames(names, locale)) ?? primaryOrFirst(names);
  return chosen?.name ?? routeName;
}
