// Looking through the taxonomy: search, one term, the top of a kind and what is under a term.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { requirePlayer } from '../accounts.ts';
import { kindField, localeField, localeOf, queryOf, type TermKind } from './fields.ts';
import { childIds, fullTerm, requireTerm, summaries } from './records.ts';
import { searchTerms } from './search.ts';

export function browseRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.get<{ Querystring: { kind: TermKind; q: string } }>(
    '/api/mobile/terms/search',
    queryOf({ kind: kindField, q: { type: 'string', maxLength: 200 }, locale: localeField }, [
      'kind',
      'q',
    ]),
    async (request) => {
      requirePlayer(ctx, request);
      return searchTerms(ctx, request.query.kind, request.query.q, localeOf(request));
    },
  );

  app.get<{ Querystring: { kind: TermKind } }>(
    '/api/mobile/terms/roots',
    queryOf({ kind: kindField, locale: localeField }, ['kind']),
    async (request) => {
      requirePlayer(ctx, request);
      const ids = ctx.db
        .prepare(
          `SELECT id FROM terms WHERE kind = ?
           AND NOT EXISTS (SELECT 1 FROM term_links WHERE child_id = terms.id)`,
        )
        .pluck()
        .all(request.query.kind) as string[];
      return summaries(ctx, ids, localeOf(request), true);
    },
  );

  app.get<{ Params: { id: string } }>(
    '/api/mobile/terms/:id',
    queryOf({ locale: localeField }),
    async (request) => {
      requirePlayer(ctx, request);
      return fullTerm(ctx, request.params.id, localeOf(request));
    },
  );

  app.get<{ Params: { id: string } }>(
    '/api/mobile/terms/:id/children',
    queryOf({ locale: localeField }),
    async (request) => {
      requirePlayer(ctx, request);
      const { id } = requireTerm(ctx, request.params.id);
      return summaries(ctx, childIds(ctx, id), localeOf(request), true);
    },
  );
}
