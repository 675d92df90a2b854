// The current locale cell: written by the localization provider whenever the member's
// locale changes, read by `request` for the Accept-Language header.

let currentLocale = 'en';

export function getCurrentLocale(): string {
  return currentLocale;
}

export function setCurrentLocale(code: string): void {
  currentLocale = code;
}
