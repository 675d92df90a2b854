// The texts a DateTimeField hands out ("2024-03-05", "14:07", "2024-03-05 14:07") and the values
// of the web view's native inputs, which join date and time with a "T" and may carry seconds.

export type DateTimeMode = 'date' | 'time' | 'datetime';

export const INPUT_TYPES: Record<DateTimeMode, string> = {
  date: 'date',
  time: 'time',
  datetime: 'datetime-local',
};

const DATE = String.raw`(\d{4}-\d{2}-\d{2})`;
const TIME = String.raw`(\d{2}:\d{2})`;
const SECONDS = String.raw`(?::\d{2}(?:\.\d+)?)?`;

const FIELD_PATTERNS: Record<DateTimeMode, RegExp> = {
  date: new RegExp(`^${DATE}$`),
  time: new RegExp(`^${TIME}$`),
  datetime: new RegExp(`^${DATE} ${TIME}$`),
};

const INPUT_PATTERNS: Record<DateTimeMode, RegExp> = {
  date: new RegExp(`^${DATE}$`),
  time: new RegExp(`^${TIME}${SECONDS}$`),
  datetime: new RegExp(`^${DATE}T${TIME}${SECONDS}$`),
};

/** The native input's value for a field text; a text of another shape shows as empty. */
export function toInputValue(mode: DateTimeMode, value: string): string {
  const match = FIELD_PATTERNS[mode].exec(value);
  if (!match) return '';
  return mode === 'datetime' ? `${match[1]}T${match[2]}` : match[1]!;
}

/** The field text for the native input's value; an empty or unreadable value is the empty text. */
export function fromInputValue(mode: DateTimeMode, raw: string): string {
  const match = INPUT_PATTERNS[mode].exec(raw);
  if (!match) return '';
  return mode === 'datetime' ? `${match[1]} ${match[2]}` : match[1]!;
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** A bound of the native input for a day; the time mode takes none. */
export function boundValue(mode: DateTimeMode, day: Date | undefined): string | undefined {
  if (!day || mode === 'time' || Number.isNaN(day.getTime())) return undefined;
  const date = `${pad(day.getFullYear(), 4)}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
  return mode === 'datetime' ? `${date}T00:00` : date;
}
