// What the birth section decides from the stored record: the forms of date and time, whether the
// date may still be changed, and the one-line summary.
import type { AccountStatus } from '../../foundation/session/accountStatus';

const DATE_FORM = /^\d{4}-\d{2}-\d{2}$/;
const TIME_FORM = /^([01]\d|2[0-3]):[0-5]\d$/;

export const isBirthDateText = (text: string) => text === '' || DATE_FORM.test(text);
export const isBirthTimeText = (text: string) => text === '' || TIME_FORM.test(text);

// "free": the date opens without a word; "notice": it opens under the once-only warning;
// "spent": the one correction was used and its free window is over.
export type DateChange = 'free' | 'notice' | 'spent';

export function dateChange(status: AccountStatus, now: Date): DateChange {
  const freeUntil = status.birthDateFreeUntil ? Date.parse(status.birthDateFreeUntil) : NaN;
  if (freeUntil > now.getTime()) return 'free';
  return status.birthDateCorrected ? 'spent' : 'notice';
}

// Built from its parts: parsing "YYYY-MM-DD" would give the previous day west of UTC.
export function longDate(text: string, locale: string): string {
  const [year, month, day] = text.split('-').map(Number);
  const moment = new Date(Date.UTC(year!, month! - 1, day!));
  return new Intl.DateTimeFormat(locale, { dateStyle: 'long', timeZone: 'UTC' }).format(moment);
}

export function birthSummary(status: AccountStatus, locale: string): string {
  const chart = status.birthChart;
  return [
    status.birthDate ? longDate(status.birthDate, locale) : '',
    chart?.birthTimeLocal ?? '',
    chart?.birthPlace ?? '',
  ]
    .filter((part) => part !== '')
    .join(' · ');
}
