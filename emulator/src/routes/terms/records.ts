// Reading the taxonomy: a term's record, summaries of many terms at once, and the walks up the
// graph that the cycle check and the scope lists need.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import type { TermKind } from './fields.ts';
import { collatorFor, ENGLISH, localeMatches, titleName, type TermName } from './locales.ts';

export interface TermRow {
  id: string;
  kind: TermKind;
  last_reviewed_utc: string | null;
}

export interface TermSummary {
  id: string;
  name: string;
  englishName: string;
  memberCount: number;
  childCount: number;
}

// SQLite takes a list of ids as one JSON parameter: `IN (SELECT value FROM json_each(?))`.
const IN_LIST = '(SELECT value FROM json_each(?))';

export function findTerm(ctx: EmulatorContext, id: string): TermRow | undefined {
  return ctx.db.prepare('SELECT id, kind, last_reviewed_utc FROM terms WHERE id = ?').get(id) as
    TermRow | undefined;
}

export function requireTerm(ctx: EmulatorContext, id: string): TermRow {
  const row = findTerm(ctx, id);
  if (!row) throw fail(404, 'term_not_found', 'There is no such term.');
  return row;
}

export function namesOf(ctx: EmulatorContext, ids: readonly string[]): Map<string, TermName[]> {
  const rows = ctx.db
    .prepare(
      `SELECT id, term_id, locale, name, is_primary FROM term_names
       WHERE term_id IN ${IN_LIST} ORDER BY rowid`,
    )
    .all(JSON.stringify(ids)) as {
    id: string;
    term_id: string;
    locale: string;
    name: string;
    is_primary: number;
  }[];
  const names = new Map<string, TermName[]>(ids.map((id) => [id, []]));
  for (const row of rows) {
    names.get(row.term_id)!.push({
      id: row.id,
      locale: row.locale,
      name: row.name,
      isPrimary: row.is_primary === 1,
    });
  }
  return names;
}

// How many members carry each term (any of their lists), leaving out one member when given.
export function carriers(
  ctx: EmulatorContext,
  ids: readonly string[],
  except: string | null = null,
): Map<string, number> {
  const rows = ctx.db
    .prepare(
      `SELECT term_id, COUNT(DISTINCT member_id) AS n FROM scope_terms
       WHERE mode = 'Add' AND member_id IS NOT NULL AND member_id IS NOT ?
         AND term_id IN ${IN_LIST} GROUP BY term_id`,
    )
    .all(except, JSON.stringify(ids)) as { term_id: string; n: number }[];
  return new Map(rows.map((row) => [row.term_id, row.n]));
}

function childCounts(ctx: EmulatorContext, ids: readonly string[]): Map<string, number> {
  const rows = ctx.db
    .prepare(
      `SELECT parent_id, COUNT(*) AS n FROM term_links
       WHERE parent_id IN ${IN_LIST} GROUP BY parent_id`,
    )
    .all(JSON.stringify(ids)) as { parent_id: string; n: number }[];
  return new Map(rows.map((row) => [row.parent_id, row.n]));
}

// Summaries in the given order, or sorted by name when `sorted`.
export function summaries(
  ctx: EmulatorContext,
  ids: readonly string[],
  locale: string,
  sorted = false,
): TermSummary[] {
  const names = namesOf(ctx, ids);
  const members = carriers(ctx, ids);
  const children = childCounts(ctx, ids);
  const list = ids.map((id) => ({
    id,
    name: titleName(names.get(id)!, locale),
    englishName: titleName(names.get(id)!, ENGLISH),
    memberCount: members.get(id) ?? 0,
    childCount: children.get(id) ?? 0,
  }));
  if (sorted) list.sort(byName(locale));
  return list;
}

export function byName(locale: string) {
  const collator = collatorFor(locale);
  return (a: { name: string }, b: { name: string }) => collator.compare(a.name, b.name);
}

export function parentIds(ctx: EmulatorContext, id: string): string[] {
  return ctx.db
    .prepare('SELECT parent_id FROM term_links WHERE child_id = ?')
    .pluck()
    .all(id) as string[];
}

export function childIds(ctx: EmulatorContext, id: string): string[] {
  return ctx.db
    .prepare('SELECT child_id FROM term_links WHERE parent_id = ?')
    .pluck()
    .all(id) as string[];
}

export function fullTerm(ctx: EmulatorContext, id: string, locale: string) {
  const row = requireTerm(ctx, id);
  return {
    id: row.id,
    kind: row.kind,
    names: namesOf(ctx, [id]).get(id)!,
    description: descriptionOf(ctx, id, locale),
    parents: summaries(ctx, parentIds(ctx, id), locale, true),
    children: summaries(ctx, childIds(ctx, id), locale, true),
    memberCount: carriers(ctx, [id]).get(id) ?? 0,
    lastReviewedUtc: row.last_reviewed_utc,
  };
}

// The description in the member's language, else the English one, which everybody can edit into
// their own.
function descriptionOf(ctx: EmulatorContext, id: string, locale: string) {
  const rows = ctx.db
    .prepare('SELECT locale, text FROM term_descriptions WHERE term_id = ?')
    .all(id) as { locale: string; text: string }[];
  const pick =
    rows.find((row) => row.locale.toLowerCase() === locale.toLowerCase()) ??
    rows.find((row) => localeMatches(row.locale, locale)) ??
    rows.find((row) => localeMatches(row.locale, ENGLISH));
  return pick ? { text: pick.text } : null;
}

// For each of `ids`, the terms among `within` that stand above it, at any depth and through every
// parent.
export function ancestorsWithin(
  ctx: EmulatorContext,
  ids: readonly string[],
  within: ReadonlySet<string>,
): Map<string, Set<string>> {
  const rows = ctx.db
    .prepare(
      `WITH RECURSIVE up(term_id, ancestor_id) AS (
         SELECT child_id, parent_id FROM term_links WHERE child_id IN ${IN_LIST}
         UNION
         SELECT up.term_id, l.parent_id FROM up JOIN term_links l ON l.child_id = up.ancestor_id
       )
       SELECT term_id, ancestor_id FROM up`,
    )
    .all(JSON.stringify(ids)) as { term_id: string; ancestor_id: string }[];
  const found = new Map<string, Set<string>>(ids.map((id) => [id, new Set()]));
  for (const row of rows) {
    if (within.has(row.ancestor_id)) found.get(row.term_id)!.add(row.ancestor_id);
  }
  return found;
}

// True when `candidate` is `id` itself or stands above it at any depth.
export function isSelfOrAbove(ctx: EmulatorContext, candidate: string, id: string): boolean {
  const row = ctx.db
    .prepare(
      `WITH RECURSIVE up(id) AS (
         SELECT ? UNION SELECT l.parent_id FROM term_links l JOIN up ON l.child_id = up.id
       )
       SELECT 1 FROM up WHERE id = ?`,
    )
    .get(id, candidate);
  return row !== undefined;
}
