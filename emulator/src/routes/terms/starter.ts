// The taxonomy a new service starts with, so that search and browsing have something to find.
// The data lives in starter/: tree.json (each kind's terms with their parents), names/<locale>.json,
// primary.json (the language of a term's primary name when it is not English) and
// descriptions.json. Ids are fixed; each row is planted once, so a kept data folder gains new
// starter rows while whatever members changed or removed stays as they left it.
import fs from 'node:fs';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { TERM_KINDS, type TermKind } from './fields.ts';
import { ENGLISH } from './locales.ts';
import { isSelfOrAbove } from './records.ts';

export interface StarterTerm {
  id: string;
  kind: TermKind;
  parents: string[];
  names: { locale: string; name: string }[];
  primary: string;
  descriptions: Record<string, string>;
}

const DATA = new URL('./starter/', import.meta.url);

function readJson<T>(file: string): T {
  return JSON.parse(fs.readFileSync(new URL(file, DATA), 'utf8')) as T;
}

let cached: StarterTerm[] | undefined;

export function starterTerms(): StarterTerm[] {
  cached ??= readStarter();
  return cached;
}

function readStarter(): StarterTerm[] {
  const tree = readJson<Record<TermKind, Record<string, string[]>>>('tree.json');
  const primary = readJson<Record<string, string>>('primary.json');
  const descriptions = readJson<Record<string, Record<string, string>>>('descriptions.json');
  const locales = fs
    .readdirSync(new URL('names/', DATA))
    .map((file) => file.replace(/\.json$/, ''))
    .sort((a, b) => (a === ENGLISH ? -1 : b === ENGLISH ? 1 : a.localeCompare(b)));
  const names = locales.map((locale) => ({
    locale,
    byId: readJson<Record<string, string>>(`names/${locale}.json`),
  }));
  return TERM_KINDS.flatMap((kind) =>
    Object.entries(tree[kind]).map(([id, parents]) => ({
      id,
      kind,
      parents,
      names: names.flatMap(({ locale, byId }) =>
        byId[id] === undefined ? [] : [{ locale, name: byId[id] }],
      ),
      primary: primary[id] ?? ENGLISH,
      descriptions: descriptions[id] ?? {},
    })),
  );
}

export const STARTER_SCHEMA = 'CREATE TABLE term_starter_rows (key TEXT PRIMARY KEY);';

export function plantStarter(ctx: EmulatorContext): void {
  const db = ctx.db;
  const mark = db.prepare('INSERT OR IGNORE INTO term_starter_rows (key) VALUES (?)');
  const isNew = (key: string) => mark.run(key).changes === 1;
  const now = utc(ctx.clock.now());
  const addTerm = db.prepare(
    'INSERT OR IGNORE INTO terms (id, kind, created_by, created_utc) VALUES (?, ?, NULL, ?)',
  );
  const addName = db.prepare(
    `INSERT OR IGNORE INTO term_names (id, term_id, locale, name, is_primary)
     VALUES (?, ?, ?, ?, ?)`,
  );
  const addDescription = db.prepare(
    'INSERT OR IGNORE INTO term_descriptions (term_id, locale, text) VALUES (?, ?, ?)',
  );
  const addLink = db.prepare(
    'INSERT OR IGNORE INTO term_links (parent_id, child_id) VALUES (?, ?)',
  );
  const terms = starterTerms();
  // Only a kept store can hold members' links that a starter link would close into a loop.
  const kept = db.prepare('SELECT 1 FROM term_links LIMIT 1').get() !== undefined;
  db.transaction(() => {
    for (const term of terms) {
      if (isNew(`term:${term.id}`)) addTerm.run(term.id, term.kind, now);
      for (const { locale, name } of term.names) {
        const id = `${term.id}@${locale}`;
        if (isNew(`name:${id}`))
          addName.run(id, term.id, locale, name, locale === term.primary ? 1 : 0);
      }
      for (const [locale, text] of Object.entries(term.descriptions)) {
        if (isNew(`description:${term.id}@${locale}`)) addDescription.run(term.id, locale, text);
      }
    }
    // Links last, when every term exists; one that members' own links turned into a loop is left
    // out.
    for (const term of terms) {
      for (const parent of term.parents) {
        const loops = kept && isSelfOrAbove(ctx, term.id, parent);
        if (isNew(`link:${parent}>${term.id}`) && !loops) {
          addLink.run(parent, term.id);
        }
      }
    }
  })();
}
