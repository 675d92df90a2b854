import { utcInstant } from '../transport';

// "14 March 2027 at 09:30" in the member's language.
export function longDateTime(instant: string, locale: string): string {
  return new Intl.DateTimeFormat(locale, { dateStyle: 'long', timeStyle: 'short' }).format(
    new Date(utcInstant(instant)),
  );
}
