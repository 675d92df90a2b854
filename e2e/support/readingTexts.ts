import { readFileSync } from 'node:fs';

// What a chart screen should show for a reading the emulator sends, worked out from a locale's
// tables the same way a member would read them, so checks never hold texts that can go stale.

type Branch = { [key: string]: string | Branch };

export interface ServiceItem {
  kind: string;
  args: Record<string, string>;
}

export interface ServiceReading {
  summary: Record<string, string>;
  layers: { kind: string; items: ServiceItem[] }[];
}

const json = (path: string) => JSON.parse(readFileSync(new URL(`../../client/locales/${path}`, import.meta.url), 'utf8'));

function text(branch: Branch, key: string): string {
  const found = key.split('.').reduce<string | Branch | undefined>(
    (node, part) => (typeof node === 'object' ? node[part] : undefined),
    branch,
  );
  if (typeof found !== 'string') throw new Error(`no text for ${key}`);
  return found;
}

export function readingTexts(locale: string, readingKey: string) {
  const tables: Branch = json(`readings/${locale}.json`);
  const app: Branch = json(`${locale}.json`);
  // Only symbolic values ("category:value") are looked up; the checks pick items without dates.
  const value = (raw: string) => {
    const symbolic = /^([a-z]\w*):([\w-]+)$/.exec(raw);
    return symbolic ? text(tables, `app.chart.${symbolic[1]}.${symbolic[2]}`) : raw;
  };
  const fill = (template: string, args: Record<string, string>) =>
    template.replace(/\{\{\s*(\w+)\s*\}\}/g, (_, name: string) => value(args[name] ?? ''));
  return {
    engineName: (label: string) => text(app, `app.resonance.engines.${label}`),
    caption: (summary: Record<string, string>) =>
      Object.entries(summary)
        .map(([key, raw]) => fill(text(tables, `app.reading.${readingKey}.summary.${key}`), { value: raw }))
        .join('\n'),
    jargon: (item: ServiceItem) => fill(text(tables, `app.reading.${readingKey}.${item.kind}.jargon`), item.args),
  };
}

// An item about the member's chart whose arguments are all symbolic values.
export function natalItem(reading: ServiceReading): ServiceItem {
  const item = reading.layers
    .filter((layer) => layer.kind === 'general')
    .flatMap((layer) => layer.items)
    .find((candidate) => Object.values(candidate.args).every((raw) => /^[a-z]\w*:/.test(raw)));
  if (!item) throw new Error('the reading has no natal item with symbolic values only');
  return item;
}
