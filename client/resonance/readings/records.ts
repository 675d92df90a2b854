// The reading of one engine for one day, as the service sends it. Fields may arrive under their
// camel-case name or with an upper-case first letter; anything missing takes its default, so the
// views never meet an unexpected shape.
import {
  booleanOr,
  eitherCase,
  list,
  oneOf,
  rawOrNull,
  text,
  textOrNull,
  type Raw,
} from '../../foundation/transport/serviceFields';

export const READING_STATES = ['ready', 'resolving', 'unavailable'] as const;
export type ReadingState = (typeof READING_STATES)[number];

export interface ReadingItem {
  kind: string;
  focus: string | null;
  individual: boolean; // false: about the sky, for everybody
  date: string | null; // "YYYY-MM-DD"
  weight: number;
  args: Readonly<Record<string, string>>;
}

export interface ReadingLayer {
  kind: string;
  items: ReadingItem[];
}

export interface Reading {
  engine: string;
  state: ReadingState;
  date: string;
  zone: string | null;
  summary: Readonly<Record<string, string>>;
  layers: ReadingLayer[];
}

// Values are shown as text; a nested object is written out rather than as "[object Object]".
function asText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'object') return JSON.stringify(value);
  return String(value as number | boolean | bigint);
}

function textMap(value: unknown): Record<string, string> {
  const raw = rawOrNull(value) ?? {};
  // fromEntries defines own properties, so a key such as "__proto__" stays an ordinary entry.
  return Object.fromEntries(Object.entries(raw).map(([key, entry]) => [key, asText(entry)]));
}

function weightOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 1;
}

export function normalizeReadingItem(raw: Raw): ReadingItem {
  return {
    kind: text(eitherCase(raw, 'kind')) || 'unknown',
    focus: textOrNull(eitherCase(raw, 'focus')),
    individual: booleanOr(eitherCase(raw, 'individual'), true),
    date: textOrNull(eitherCase(raw, 'date')),
    weight: weightOf(eitherCase(raw, 'weight')),
    args: textMap(eitherCase(raw, 'args')),
  };
}

export function normalizeReadingLayer(raw: Raw): ReadingLayer {
  return {
    kind: text(eitherCase(raw, 'kind')) || 'general',
    items: list(eitherCase(raw, 'items')).map(normalizeReadingItem),
  };
}

export function normalizeReading(value: unknown): Reading {
  const raw = rawOrNull(value) ?? {};
  return {
    engine: text(eitherCase(raw, 'engine')),
    state: oneOf(READING_STATES, eitherCase(raw, 'state')) ?? 'ready',
    date: text(eitherCase(raw, 'date')),
    zone: textOrNull(eitherCase(raw, 'zone')),
    summary: textMap(eitherCase(raw, 'summary')),
    layers: list(eitherCase(raw, 'layers')).map(normalizeReadingLayer),
  };
}

const READING_KEYS: Readonly<Record<string, string>> = {
  Astrology: 'astrology',
  FourPillars: 'fourPillars',
  Jyotish: 'jyotish',
  HumanDesign: 'humanDesign',
};

// The word under which an engine's texts sit in the "app.reading" table.
export function readingKeyOf(engineKey: string): string {
  return chartHelpTopic(engineKey) ?? engineKey.charAt(0).toLowerCase() + engineKey.slice(1);
}

// The help topic of a birth-chart engine's chart screen; other engines have no chart screen.
export function chartHelpTopic(engineKey: string): string | null {
  return Object.hasOwn(READING_KEYS, engineKey) ? READING_KEYS[engineKey]! : null;
}

export interface PlaceSuggestion {
  name: string;
  latitude: number;
  longitude: number;
  timeZoneId: string;
}
