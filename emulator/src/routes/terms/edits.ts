// Changing the shared taxonomy: new terms, descriptions, links between terms and their names.
// Anybody signed in may change any term; every answer is the changed term.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requirePlayer } from '../accounts.ts';
import {
  idField,
  kindField,
  localeField,
  localeOf,
  nameField,
  queryOf,
  textField,
  type TermKind,
} from './fields.ts';
import { ENGLISH, localeMatches } from './locales.ts';
import { fullTerm, isSelfOrAbove, namesOf, requireTerm } from './records.ts';
import { termNamed } from './search.ts';

const TERM = '/api/mobile/terms/:id';

interface NameParams {
  id: string;
  nameId: string;
}

export function editRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: { kind: TermKind; name: string; locale: string; parentId?: string } }>(
    '/api/mobile/terms',
    jsonBody({ kind: kindField, name: nameField, locale: localeField, parentId: idField }, [
      'kind',
      'name',
      'locale',
    ]),
    async (request) => {
      const playerId = requirePlayer(ctx, request);
      const { kind, locale, parentId } = request.body;
      const name = validName(request.body.name);
      const id = ctx.db.transaction(() => {
        const termId =
          termNamed(ctx, kind, name, locale) ?? insertTerm(ctx, kind, name, locale, playerId);
        if (parentId !== undefined) link(ctx, parentId, termId);
        return termId;
      })();
      return fullTerm(ctx, id, locale);
    },
  );

  app.put<{ Params: { id: string }; Body: { locale: string; text: string } }>(
    `${TERM}/description`,
    jsonBody({ locale: localeField, text: textField }, ['locale', 'text']),
    async (request) => {
      requirePlayer(ctx, request);
      const { id } = requireTerm(ctx, request.params.id);
      const text = request.body.text.trim();
      if (text === '') {
        throw fail(400, 'term_description_empty', 'Write a description before saving it.');
      }
      ctx.db
        .prepare(
          `INSERT INTO term_descriptions (term_id, locale, text) VALUES (?, ?, ?)
           ON CONFLICT (term_id, locale) DO UPDATE SET text = excluded.text`,
        )
        .run(id, request.body.locale, text);
      return fullTerm(ctx, id, request.body.locale);
    },
  );

  // `termId` becomes a parent or a child of the term in the address.
  for (const side of ['parents', 'children'] as const) {
    app.post<{ Params: { id: string }; Body: { termId: string } }>(
      `${TERM}/${side}`,
      jsonBody({ termId: idField }, ['termId']),
      async (request) => {
        requirePlayer(ctx, request);
        const { id } = request.params;
        const other = request.body.termId;
        if (side === 'parents') link(ctx, other, id);
        else link(ctx, id, other);
        return fullTerm(ctx, id, localeOf(request));
      },
    );
  }

  app.post<{ Params: { id: string }; Body: { locale: string; name: string } }>(
    `${TERM}/names`,
    jsonBody({ locale: localeField, name: nameField }, ['locale', 'name']),
    async (request) => {
      requirePlayer(ctx, request);
      const { id } = requireTerm(ctx, request.params.id);
      const { locale } = request.body;
      const name = validName(request.body.name);
      const known = namesOf(ctx, [id])
        .get(id)!
        .some((n) => n.locale.toLowerCase() === locale.toLowerCase() && n.name === name);
      if (!known) insertName(ctx, id, locale, name, false);
      return fullTerm(ctx, id, locale);
    },
  );

  app.put<{ Params: NameParams; Querystring: { locale?: string }; Body: { name: string } }>(
    `${TERM}/names/:nameId`,
    { ...jsonBody({ name: nameField }, ['name']), ...queryOf({ locale: localeField }) },
    async (request) => {
      requirePlayer(ctx, request);
      const { id, nameId } = request.params;
      requireName(ctx, id, nameId);
      ctx.db
        .prepare('UPDATE term_names SET name = ? WHERE id = ?')
        .run(validName(request.body.name), nameId);
      return fullTerm(ctx, id, localeOf(request));
    },
  );

  app.delete<{ Params: NameParams; Querystring: { locale?: string } }>(
    `${TERM}/names/:nameId`,
    queryOf({ locale: localeField }),
    async (request) => {
      requirePlayer(ctx, request);
      const { id, nameId } = request.params;
      deleteName(ctx, id, requireName(ctx, id, nameId));
      return fullTerm(ctx, id, localeOf(request));
    },
  );
}

function validName(name: string): string {
  const trimmed = name.trim();
  if (trimmed === '') throw fail(400, 'term_name_empty', 'A name needs at least one letter.');
  return trimmed;
}

function insertTerm(
  ctx: EmulatorContext,
  kind: TermKind,
  name: string,
  locale: string,
  playerId: string,
): string {
  const id = randomUUID();
  ctx.db
    .prepare('INSERT INTO terms (id, kind, created_by, created_utc) VALUES (?, ?, ?, ?)')
    .run(id, kind, playerId, utc(ctx.clock.now()));
  insertName(ctx, id, locale, name, true);
  return id;
}

function insertName(
  ctx: EmulatorContext,
  termId: string,
  locale: string,
  name: string,
  isPrimary: boolean,
): void {
  ctx.db
    .prepare(
      'INSERT INTO term_names (id, term_id, locale, name, is_primary) VALUES (?, ?, ?, ?, ?)',
    )
    .run(randomUUID(), termId, locale, name, isPrimary ? 1 : 0);
}

// Puts `childId` under `parentId`; linking twice changes nothing.
export function link(ctx: EmulatorContext, parentId: string, childId: string): void {
  const parent = requireTerm(ctx, parentId);
  const child = requireTerm(ctx, childId);
  if (parent.kind !== child.kind) {
    throw fail(409, 'term_kind_mismatch', 'An interest and a skill cannot be linked.');
  }
  if (isSelfOrAbove(ctx, childId, parentId)) {
    throw fail(409, 'term_cycle', 'That link would put the term under itself.');
  }
  ctx.db
    .prepare('INSERT OR IGNORE INTO term_links (parent_id, child_id) VALUES (?, ?)')
    .run(parentId, childId);
}

function requireName(ctx: EmulatorContext, termId: string, nameId: string) {
  requireTerm(ctx, termId);
  const name = namesOf(ctx, [termId])
    .get(termId)!
    .find((n) => n.id === nameId);
  if (!name) throw fail(404, 'term_name_not_found', 'This term has no such name.');
  return name;
}

// A term keeps at least one name; when its primary name goes, the English one (else the oldest)
// takes over.
function deleteName(
  ctx: EmulatorContext,
  termId: string,
  name: { id: string; isPrimary: boolean },
) {
  const others = namesOf(ctx, [termId])
    .get(termId)!
    .filter((n) => n.id !== name.id);
  if (others.length === 0) {
    throw fail(409, 'term_needs_a_name', 'A term needs at least one name. Add another one first.');
  }
  ctx.db.transaction(() => {
    ctx.db.prepare('DELETE FROM term_names WHERE id = ?').run(name.id);
    if (!name.isPrimary) return;
    const heir = others.find((n) => localeMatches(n.locale, ENGLISH)) ?? others[0]!;
    ctx.db.prepare('UPDATE term_names SET is_primary = 1 WHERE id = ?').run(heir.id);
  })();
}
