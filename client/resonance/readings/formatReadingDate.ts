const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

// "YYYY-MM-DD" as short month and day in the locale, with the year only when it is not the
// current one; anything unreadable (including a day the month lacks) comes back unchanged. The
// day is built from its parts and shown in UTC, since parsing the text itself would read it as
// UTC midnight and show the day before west of Greenwich.
export function formatReadingDate(date: string, locale: string, today = new Date()): string {
  const parts = DAY.exec(date);
  if (!parts) return date;
  const [year, month, day] = parts.slice(1).map(Number) as [number, number, number];
  const at = new Date(0);
  at.setUTCFullYear(year, month - 1, day);
  if (at.getUTCFullYear() !== year || at.getUTCMonth() !== month - 1 || at.getUTCDate() !== day) {
    return date;
  }
  const withYear = year !== today.getFullYear();
  return new Intl.DateTimeFormat(locale, {
    timeZone: 'UTC',
    month: 'short',
    day: 'numeric',
    ...(withYear ? { year: 'numeric' } : {}),
  }).format(at);
}
