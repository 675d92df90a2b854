import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { buildEmulator } from '../../server.ts';
import { createPlayer, issueToken } from '../accounts.ts';
import { TERM_KINDS } from './fields.ts';
import { starterTerms, type StarterTerm } from './starter.ts';

const DATA = new URL('./starter/', import.meta.url);
const terms = starterTerms();
const byId = new Map(terms.map((term) => [term.id, term]));

// Levels from the top: a root is at depth 1. Throws on a loop.
function depthOf(term: StarterTerm, path: string[] = []): number {
  if (path.includes(term.id)) throw new Error(`loop: ${[...path, term.id].join(' > ')}`);
  const above = term.parents.map((id) => depthOf(byId.get(id)!, [...path, term.id]));
  return 1 + Math.max(0, ...above);
}

describe('the starter taxonomy', () => {
  it('has unique ids', () => {
    // JSON.parse keeps only the last of two equal keys, so count them in the text.
    const text = fs.readFileSync(new URL('tree.json', DATA), 'utf8');
    const keys = [...text.matchAll(/^ {4}"([^"]+)":/gm)].map((match) => match[1]);
    expect(new Set(keys).size).toBe(keys.length);
    expect(byId.size).toBe(keys.length);
  });

  it('links only to existing terms of the same kind, without loops, at most four levels deep', () => {
    for (const term of terms) {
      for (const parent of term.parents) expect(byId.get(parent)?.kind, term.id).toBe(term.kind);
      expect(new Set(term.parents).size, term.id).toBe(term.parents.length);
      expect(depthOf(term), term.id).toBeLessThanOrEqual(4);
    }
  });

  it('roots both kinds', () => {
    for (const kind of TERM_KINDS) {
      expect(terms.some((term) => term.kind === kind && term.parents.length === 0)).toBe(true);
    }
  });

  it('names every term in English and in the language of its primary name', () => {
    for (const term of terms) {
      const locales = term.names.map((name) => name.locale);
      expect(locales, term.id).toContain('en');
      expect(locales, term.id).toContain(term.primary);
      for (const { name } of term.names) expect(name.trim(), term.id).toBe(name);
    }
  });

  it('names a language either once for all its regions or per region', () => {
    // With both "pt" and "pt-BR", which of them a Brazilian member sees would depend on order.
    for (const term of terms) {
      const locales = term.names.map((name) => name.locale);
      for (const locale of locales.filter((l) => l.includes('-'))) {
        expect(locales, term.id).not.toContain(locale.split('-')[0]);
      }
    }
  });

  it('names and describes only terms it has', () => {
    for (const file of fs.readdirSync(new URL('names/', DATA))) {
      const names = JSON.parse(fs.readFileSync(new URL(`names/${file}`, DATA), 'utf8'));
      for (const id of Object.keys(names)) expect(byId.has(id), `${file}: ${id}`).toBe(true);
    }
    for (const file of ['descriptions.json', 'primary.json']) {
      const entries = JSON.parse(fs.readFileSync(new URL(file, DATA), 'utf8'));
      for (const id of Object.keys(entries)) expect(byId.has(id), `${file}: ${id}`).toBe(true);
    }
  });
});

describe('planting the starter taxonomy', () => {
  const dirs: string[] = [];
  afterEach(() => {
    for (const dir of dirs.splice(0)) fs.rmSync(dir, { recursive: true, force: true });
  });

  it('keeps what members changed in a kept store and adds what it gained', async () => {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrine-terms-'));
    dirs.push(dataDir);
    const first = buildEmulator({ dataDir });
    const db = first.ctx.db;
    const player = createPlayer(first.ctx, 'Wren');
    const headers = { authorization: `Bearer ${issueToken(first.ctx, player)}` };
    const deleted = await first.app.inject({
      method: 'DELETE',
      url: '/api/mobile/terms/i-music/names/i-music@de',
      headers,
    });
    const made = await first.app.inject({
      method: 'POST',
      url: '/api/mobile/terms',
      headers,
      payload: { kind: 'Interest', name: 'Handpan', locale: 'en', parentId: 'i-making-music' },
    });
    expect([deleted.statusCode, made.statusCode]).toEqual([200, 200]);
    // As if the starter file had gained jazz after this store was made.
    db.prepare("DELETE FROM term_starter_rows WHERE key LIKE '%i-jazz%'").run();
    db.prepare("DELETE FROM term_names WHERE term_id = 'i-jazz'").run();
    db.prepare("DELETE FROM term_links WHERE child_id = 'i-jazz'").run();
    db.prepare("DELETE FROM terms WHERE id = 'i-jazz'").run();
    await first.app.close();

    const again = buildEmulator({ dataDir });
    const names = again.ctx.db
      .prepare("SELECT locale FROM term_names WHERE term_id = 'i-music'")
      .pluck()
      .all();
    expect(names).not.toContain('de');
    expect(names).toContain('fr');
    const kept = again.ctx.db.prepare('SELECT 1 FROM terms WHERE id = ?').get(made.json().id);
    expect(kept).toBeDefined();
    const jazz = again.ctx.db
      .prepare("SELECT parent_id FROM term_links WHERE child_id = 'i-jazz'")
      .pluck()
      .all();
    expect(jazz).toEqual(['i-music']);
    await again.app.close();
  });
});
