import { utcInstant } from '../transport';

// A service instant in the member's language. The text comes from the service: one that is no
// instant shows as it came instead of breaking the screen (the formatter throws on it).
export function formatInstant(
  instant: string,
  locale: string,
  options: Intl.DateTimeFormatOptions,
): string {
  const date = new Date(utcInstant(instant));
  if (Number.isNaN(date.getTime())) return instant;
  return new Intl.DateTimeFormat(locale, options).format(date);
}

export function isInstant(value: unknown): value is string {
  return typeof value === 'string' && !Number.isNaN(new Date(utcInstant(value)).getTime());
}

// "14 March 2027 at 09:30" in the member's language.
export function longDateTime(instant: string, locale: string): string {
  return formatInstant(instant, locale, { dateStyle: 'long', timeStyle: 'short' });
}
