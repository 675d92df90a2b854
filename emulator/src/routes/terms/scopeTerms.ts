// A member's list of terms per scope. A scope stores only its own lines: "Add" lines, and "Remove"
// lines that hide an entry it would otherwise inherit (from itself and every narrower scope).
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { idField, kindField, localeField, localeOf, queryOf, type TermKind } from './fields.ts';
import { ENGLISH, titleName } from './locales.ts';
import { computeResonances } from '../resonance/open/compute.ts';
import { ancestorsWithin, byName, carriers, namesOf, requireTerm } from './records.ts';
import { callersChain, SCOPE_KINDS, scopeMember, type Scope, type ScopeKind } from './scopes.ts';

const DIRECTIONS = ['Offer', 'Need', 'Both'] as const;
export type Direction = (typeof DIRECTIONS)[number];

interface WriteEntry {
  termId: string;
  mode: 'Add' | 'Remove';
  direction?: Direction;
  weight?: number;
}

interface Line {
  term_id: string;
  mode: 'Add' | 'Remove';
  direction: Direction | null;
  weight: number | null;
}

interface Listed {
  line: Line;
  inherited: boolean;
}

interface ScopeQuery {
  scopeKind: ScopeKind;
  scopeId: string;
  kind: TermKind;
}

const PATH = '/api/mobile/resonance/terms';
const scopeFields = { scopeKind: { enum: SCOPE_KINDS }, scopeId: idField, kind: kindField };

export function scopeTermRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: ScopeQuery }>(
    PATH,
    queryOf({ ...scopeFields, locale: localeField }, ['scopeKind', 'scopeId', 'kind']),
    async (request) => {
      const { scopeKind, scopeId, kind } = request.query;
      const chain = callersChain(ctx, request, scopeKind, scopeId);
      return scopeTerms(ctx, chain, kind, localeOf(request));
    },
  );

  app.put<{ Body: ScopeQuery & { locale: string; entries: WriteEntry[] } }>(
    PATH,
    jsonBody({ ...scopeFields, locale: localeField, entries: entriesField }, [
      'scopeKind',
      'scopeId',
      'kind',
      'locale',
      'entries',
    ]),
    async (request) => {
      const { scopeKind, scopeId, kind, locale, entries } = request.body;
      const chain = callersChain(ctx, request, scopeKind, scopeId);
      ctx.db.transaction(() => write(ctx, chain, kind, entries))();
      computeResonances(ctx);
      return scopeTerms(ctx, chain, kind, locale);
    },
  );
}

const entriesField = {
  type: 'array',
  maxItems: 500,
  items: {
    type: 'object',
    required: ['termId', 'mode'],
    properties: {
      termId: idField,
      mode: { enum: ['Add', 'Remove'] },
      direction: { enum: DIRECTIONS },
      weight: { type: 'integer', minimum: 1, maximum: 5 },
    },
  },
};

function ownLines(ctx: EmulatorContext, scope: Scope, kind: TermKind): Line[] {
  return ctx.db
    .prepare(
      `SELECT s.term_id, s.mode, s.direction, s.weight FROM scope_terms s
       JOIN terms t ON t.id = s.term_id
       WHERE s.scope_kind = ? AND s.scope_id = ? AND t.kind = ? ORDER BY s.rowid`,
    )
    .all(scope.kind, scope.id, kind) as Line[];
}

// The list as the first scope of the chain sees it, applying the broadest scope's lines first.
function resolve(ctx: EmulatorContext, chain: readonly Scope[], kind: TermKind) {
  const listed = new Map<string, Listed>();
  for (let depth = chain.length - 1; depth >= 0; depth -= 1) {
    for (const line of ownLines(ctx, chain[depth]!, kind)) {
      if (line.mode === 'Remove') listed.delete(line.term_id);
      else listed.set(line.term_id, { line, inherited: depth > 0 });
    }
  }
  return listed;
}

// The first scope's list of a kind: each term's direction (skills) or weight (interests).
export function listedTerms(ctx: EmulatorContext, chain: readonly Scope[], kind: TermKind) {
  return new Map([...resolve(ctx, chain, kind)].map(([termId, { line }]) => [termId, line]));
}

// How many terms of a kind the first scope of the chain lists, inherited ones included.
export function scopeTermCount(ctx: EmulatorContext, chain: readonly Scope[], kind: TermKind) {
  return resolve(ctx, chain, kind).size;
}

function write(ctx: EmulatorContext, chain: Scope[], kind: TermKind, entries: WriteEntry[]) {
  const [scope, ...broader] = chain;
  const inherited = resolve(ctx, broader, kind);
  const upsert = ctx.db.prepare(
    `INSERT INTO scope_terms (scope_kind, scope_id, term_id, member_id, mode, direction, weight)
     VALUES (?, ?, ?, ?, ?, ?, ?)
     ON CONFLICT (scope_kind, scope_id, term_id) DO UPDATE SET
       mode = excluded.mode, direction = excluded.direction, weight = excluded.weight`,
  );
  const drop = ctx.db.prepare(
    'DELETE FROM scope_terms WHERE scope_kind = ? AND scope_id = ? AND term_id = ?',
  );
  const member = scopeMember(chain);
  for (const entry of entries) {
    if (requireTerm(ctx, entry.termId).kind !== kind) {
      throw fail(409, 'term_kind_mismatch', `That term is not one of the ${kind.toLowerCase()}s.`);
    }
    const where = [scope!.kind, scope!.id, entry.termId] as const;
    if (entry.mode === 'Add') {
      const direction = kind === 'Skill' ? (entry.direction ?? 'Both') : null;
      const weight = kind === 'Interest' ? (entry.weight ?? 1) : null;
      upsert.run(...where, member, 'Add', direction, weight);
    } else if (inherited.has(entry.termId)) {
      upsert.run(...where, member, 'Remove', null, null);
    } else {
      drop.run(...where);
    }
  }
}

function scopeTerms(ctx: EmulatorContext, chain: Scope[], kind: TermKind, locale: string) {
  const listed = resolve(ctx, chain, kind);
  const ids = [...listed.keys()];
  const names = namesOf(ctx, ids);
  const ancestors = ancestorsWithin(ctx, ids, new Set(ids));
  const others = carriers(ctx, ids, scopeMember(chain));
  const resolved = ids
    .map((termId) => ({
      termId,
      name: titleName(names.get(termId)!, locale),
      englishName: titleName(names.get(termId)!, ENGLISH),
      sharedCount: others.get(termId) ?? 0,
      inherited: listed.get(termId)!.inherited,
      ancestors: ids.filter((id) => ancestors.get(termId)!.has(id)),
      ...setting(listed.get(termId)!.line),
    }))
    .sort(byName(locale));
  return { resolved, own: resolved.filter((entry) => !entry.inherited) };
}

function setting(line: Line) {
  return line.direction !== null ? { direction: line.direction } : { weight: line.weight ?? 1 };
}
