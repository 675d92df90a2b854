// The one-line reading of a reveal item of an engine without a chart: a shared term, a path
// through people both know, or whatever else the service sends, never as raw structure.
import type { Translate } from '../../foundation/i18n/translate';
import { DIRECTIONS } from '../terms/records';
import type { Resonance, RevealItem, RevealSide } from './records';

const TEXTS = 'app.resonanceOpen';
const SEPARATOR = ' · ';

// An argument as text: lists joined with ", ", an object by its name or as "key: value" pairs.
export function argText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (Array.isArray(value)) return value.map(argText).filter(Boolean).join(', ');
  if (typeof value === 'object') {
    const raw = value as Record<string, unknown>;
    const named = argText(raw.name) || argText(raw.title) || argText(raw.text);
    if (named) return named;
    return Object.entries(raw)
      .map(([key, entry]) => `${key}: ${argText(entry)}`)
      .join(', ');
  }
  return String(value as number | boolean | bigint);
}

const firstText = (args: RevealItem['args'], ...keys: string[]) =>
  keys.map((key) => argText(args[key])).find(Boolean) ?? '';

// The term a "term" item names, if it names one.
export const termIdOf = (item: RevealItem) => firstText(item.args, 'termId', 'id');

// Which side of a pair I am on ("low" or "high"), read off the first skill engine whose reveal
// entry says which side needs; unknown without one.
export function mySide(resonance: Resonance): RevealSide | null {
  for (const engine of resonance.engines ?? []) {
    if (!engine.direction) continue;
    const entry = resonance.reveal?.find((each) => each.engine === engine.key && each.direction);
    if (!entry?.direction) continue;
    const low =
      (engine.direction === 'mine' && entry.direction === 'low') ||
      (engine.direction === 'theirs' && entry.direction === 'high');
    return low ? 'low' : 'high';
  }
  return null;
}

function directionOf(item: RevealItem, side: RevealSide | null, t: Translate): string | null {
  if (!side) return null;
  const value = item.args[side === 'low' ? 'lowDirection' : 'highDirection'];
  const direction = DIRECTIONS.find((each) => each === value);
  return direction ? t(`app.resonance.terms.directions.${direction.toLowerCase()}`) : null;
}

const through = (names: string, t: Translate) =>
  names ? t(`${TEXTS}.through`, { names }) : t(`${TEXTS}.throughSomeone`);

export interface LineContext {
  termName: string | null; // the term's name in the interface language, once fetched
  side: RevealSide | null;
  t: Translate;
}

export function revealLine(item: RevealItem, { termName, side, t }: LineContext): string {
  const { args } = item;
  switch (item.kind) {
    case 'term': {
      const name = termName || firstText(args, 'name') || t(`${TEXTS}.aSharedTerm`);
      const direction = directionOf(item, side, t);
      return direction ? name + SEPARATOR + direction : name;
    }
    case 'path':
      return through(firstText(args, 'names', 'name'), t);
    case 'paths': {
      const count = Number(args.count);
      const paths = count > 1 ? t(`${TEXTS}.paths`, { count }) : null;
      return [paths, through(firstText(args, 'names'), t)].filter(Boolean).join(SEPARATOR);
    }
    default:
      return (
        firstText(args, 'text', 'name', 'title') ||
        Object.entries(args)
          .map(([key, value]) => `${key}: ${argText(value)}`)
          .join(SEPARATOR) ||
        item.kind
      );
  }
}
