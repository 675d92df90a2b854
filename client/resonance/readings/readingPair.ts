import type { ReadingItem } from './records';
import { readingKeyOf } from './records';
import { readableKey, resolveArgs } from './resolveArg';
import { translatedOrNull, type ReadingTexts } from './texts';

// What an item shows: `plain` always, and above it a bold `jargon` line when the kind has both.
export interface ReadingPair {
  jargon: string | null;
  plain: string;
}

export const SEPARATOR = ' · ';

export function readingPair(
  engineKey: string,
  item: ReadingItem,
  texts: ReadingTexts,
): ReadingPair {
  const args = resolveArgs(item.args, texts);
  const base = `app.reading.${readingKeyOf(engineKey)}.${item.kind}`;
  const jargon = translatedOrNull(texts.t, `${base}.jargon`, args);
  const plain = translatedOrNull(texts.t, `${base}.plain`, args);
  if (jargon !== null && plain !== null) return { jargon, plain };
  const alone = plain ?? jargon;
  if (alone !== null) return { jargon: null, plain: alone };
  const values = Object.values(args).filter((value) => value !== '');
  return { jargon: null, plain: [readableKey(item.kind), ...values].join(SEPARATOR) };
}
