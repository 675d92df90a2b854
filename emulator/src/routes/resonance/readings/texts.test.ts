// The client names what the readings send from its English table; anything the fixtures can draw
// without a text there would reach a member as a raw key.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { astrology } from './astrology.ts';
import { Draw } from './draw.ts';
import { fourPillars } from './fourPillars.ts';
import { humanDesign } from './humanDesign.ts';
import type { Chart } from './item.ts';
import { jyotish } from './jyotish.ts';

const english = JSON.parse(
  readFileSync(new URL('../../../../../client/locales/readings/en.json', import.meta.url), 'utf8'),
).app;

const ENGINES: [string, (natal: Draw, today: Draw, day: string) => Chart][] = [
  ['astrology', astrology],
  ['fourPillars', fourPillars],
  ['jyotish', jyotish],
  ['humanDesign', humanDesign],
];
const SYMBOL = /^([a-z][A-Za-z]*):([A-Za-z0-9-]+)$/;
const placeholders = (text: string) => [...text.matchAll(/\{\{(\w+)\}\}/g)].map((m) => m[1]!);
const own = (table: any, key: string) =>
  table !== null && typeof table === 'object' && Object.hasOwn(table, key) ? table[key] : undefined;

describe.each(ENGINES)('the English %s texts', (readingKey, chartOf) => {
  const charts = Array.from({ length: 250 }, (_, i) =>
    chartOf(new Draw(`natal ${i}`), new Draw(`day ${i}`), `2026-0${(i % 9) + 1}-1${i % 10}`),
  );
  const texts = english.reading[readingKey];

  it('name every summary line and item kind the fixtures send', () => {
    const missing = new Set<string>();
    for (const chart of charts) {
      for (const key of Object.keys(chart.summary))
        if (typeof own(own(texts, 'summary'), key) !== 'string') missing.add(`summary.${key}`);
      for (const item of chart.layers.flatMap((layer) => layer.items)) {
        const entry = own(texts, item.kind);
        if (typeof own(entry, 'jargon') !== 'string' && typeof own(entry, 'plain') !== 'string')
          missing.add(item.kind);
      }
    }
    expect([...missing]).toEqual([]);
  });

  it('use only placeholders the item carries', () => {
    const unfilled = new Set<string>();
    for (const item of charts.flatMap((chart) => chart.layers.flatMap((layer) => layer.items))) {
      const entry = own(texts, item.kind) ?? {};
      for (const text of [entry.jargon, entry.plain].filter((t) => typeof t === 'string'))
        for (const name of placeholders(text))
          if (!Object.hasOwn(item.args, name)) unfilled.add(`${item.kind}: {{${name}}}`);
    }
    expect([...unfilled]).toEqual([]);
  });

  it('name every symbolic value the fixtures send', () => {
    const missing = new Set<string>();
    for (const chart of charts) {
      const values = [
        ...Object.values(chart.summary),
        ...chart.layers.flatMap((layer) => layer.items.flatMap((item) => Object.values(item.args))),
      ];
      for (const value of values) {
        const [, category, name] = SYMBOL.exec(value) ?? [];
        if (category && typeof own(own(english.chart, category), name!) !== 'string')
          missing.add(value);
      }
    }
    expect([...missing].sort()).toEqual([]);
  });
});
