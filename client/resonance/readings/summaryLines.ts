import { SEPARATOR } from './readingPair';
import { readingKeyOf } from './records';
import { readableKey, resolveArg } from './resolveArg';
import { translatedOrNull, type ReadingTexts } from './texts';

// One line per summary entry, in the reading's order; a key without its line reads as the key
// made readable and the value.
export function summaryLines(
  engineKey: string,
  summary: Readonly<Record<string, string>>,
  texts: ReadingTexts,
): string[] {
  const base = `app.reading.${readingKeyOf(engineKey)}.summary`;
  return Object.entries(summary).map(([key, raw]) => {
    const value = resolveArg(raw, texts);
    return (
      translatedOrNull(texts.t, `${base}.${key}`, { value }) ??
      `${readableKey(key)}${SEPARATOR}${value}`
    );
  });
}
