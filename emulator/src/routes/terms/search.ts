// Finding terms by what they are called: the search behind the editor and the pickers, and the
// check that keeps a new term from repeating one that exists.
import type { EmulatorContext } from '../../core/area.ts';
import type { TermKind } from './fields.ts';
import { ENGLISH, folded, localeMatches } from './locales.ts';
import { byName, summaries, type TermSummary } from './records.ts';

const SEARCH_LIMIT = 20;

interface NameRow {
  term_id: string;
  locale: string;
  name: string;
}

// The names a member of this locale searches: theirs and the English ones everybody shares.
function searchableNames(ctx: EmulatorContext, kind: TermKind, locale: string): NameRow[] {
  const rows = ctx.db
    .prepare(
      `SELECT n.term_id, n.locale, n.name FROM term_names n JOIN terms t ON t.id = n.term_id
       WHERE t.kind = ? ORDER BY n.rowid`,
    )
    .all(kind) as NameRow[];
  return rows.filter(
    (row) => localeMatches(row.locale, locale) || localeMatches(row.locale, ENGLISH),
  );
}

// 0: the whole name, 1: its start, 2: anywhere in it; undefined: no match.
function rankOf(name: string, query: string): number | undefined {
  const text = folded(name);
  if (text === query) return 0;
  if (text.startsWith(query)) return 1;
  return text.includes(query) ? 2 : undefined;
}

export function searchTerms(
  ctx: EmulatorContext,
  kind: TermKind,
  q: string,
  locale: string,
): TermSummary[] {
  const query = folded(q.trim());
  if (query === '') return [];
  const ranks = new Map<string, number>();
  for (const row of searchableNames(ctx, kind, locale)) {
    const rank = rankOf(row.name, query);
    if (rank !== undefined && rank < (ranks.get(row.term_id) ?? Infinity)) {
      ranks.set(row.term_id, rank);
    }
  }
  const alphabetical = byName(locale);
  return summaries(ctx, [...ranks.keys()], locale)
    .sort(
      (a, b) =>
        ranks.get(a.id)! - ranks.get(b.id)! || b.memberCount - a.memberCount || alphabetical(a, b),
    )
    .slice(0, SEARCH_LIMIT);
}

// The term of this kind that already goes by exactly this name, in the member's language or in
// English.
export function termNamed(
  ctx: EmulatorContext,
  kind: TermKind,
  name: string,
  locale: string,
): string | undefined {
  const wanted = folded(name);
  return searchableNames(ctx, kind, locale).find((row) => folded(row.name) === wanted)?.term_id;
}
