// Turns the service's argument values into text: "category:value" names a value of the chart
// table, "YYYY-MM-DD" is a date, anything else is shown as it is.
import { formatReadingDate } from './formatReadingDate';
import { translatedOrNull, type ReadingTexts } from './texts';

const SYMBOL = /^([a-z][a-zA-Z]*):([A-Za-z0-9-]+)$/;

// "retrogradeBegins" reads "Retrograde begins", "north_node" "North node".
export function readableKey(key: string): string {
  const words = key
    .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
    .replace(/[-_]+/g, ' ')
    .trim()
    .toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

export function resolveArg(value: string, { t, locale }: ReadingTexts): string {
  const symbol = SYMBOL.exec(value);
  if (symbol) {
    const [, category, name] = symbol as unknown as [string, string, string];
    return translatedOrNull(t, `app.chart.${category}.${name}`) ?? readableKey(name);
  }
  return formatReadingDate(value, locale);
}

export function resolveArgs(
  args: Readonly<Record<string, string>>,
  texts: ReadingTexts,
): Record<string, string> {
  return Object.fromEntries(
    Object.entries(args).map(([name, value]) => [name, resolveArg(value, texts)]),
  );
}
