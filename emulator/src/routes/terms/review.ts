// Keeping the taxonomy in order: the optimize run (whose outcome tests choose) and members'
// reports of terms that break the rules.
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
  REPORT_REASONS,
  textField,
  type TermKind,
} from './fields.ts';
import { requireTerm } from './records.ts';
import { mayUseIdentity } from './scopes.ts';

interface OptimizeResult {
  failed: boolean;
  called: boolean;
  reviewed: number;
  parentsCreated: number;
  linksAdded: number;
  namesAdded: number;
}

// With nothing queued a run finds nothing to review.
const IDLE: OptimizeResult = {
  failed: false,
  called: false,
  reviewed: 0,
  parentsCreated: 0,
  linksAdded: 0,
  namesAdded: 0,
};

const queued = new WeakMap<EmulatorContext, OptimizeResult[]>();

interface ReportBody {
  reason: (typeof REPORT_REASONS)[number];
  details?: string;
  reporterIdentityId?: string;
  locale: string;
}

export function reviewRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  app.post<{ Body: { kind: TermKind } }>(
    '/api/mobile/terms/optimize',
    jsonBody({ kind: kindField }, ['kind']),
    async (request) => {
      requirePlayer(ctx, request);
      const result = queued.get(ctx)?.shift() ?? IDLE;
      if (result.called && !result.failed) {
        ctx.db
          .prepare('UPDATE terms SET last_reviewed_utc = ? WHERE kind = ?')
          .run(utc(ctx.clock.now()), request.body.kind);
      }
      return result;
    },
  );

  app.post<{ Params: { id: string }; Body: ReportBody }>(
    '/api/mobile/terms/:id/report',
    jsonBody(
      {
        reason: { enum: REPORT_REASONS },
        details: textField,
        reporterIdentityId: idField,
        locale: localeField,
      },
      ['reason', 'locale'],
    ),
    async (request, reply) => {
      const playerId = requirePlayer(ctx, request);
      const { id } = requireTerm(ctx, request.params.id);
      const { reason, details, reporterIdentityId, locale } = request.body;
      if (reporterIdentityId !== undefined && !mayUseIdentity(ctx, playerId, reporterIdentityId)) {
        throw fail(403, 'identity_not_yours', 'You can only report as one of your identities.');
      }
      ctx.db
        .prepare(
          `INSERT INTO term_reports (id, term_id, player_id, reason, details,
             reporter_identity_id, locale, created_utc)
           VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
        )
        .run(
          randomUUID(),
          id,
          playerId,
          reason,
          details?.trim() || null,
          reporterIdentityId ?? null,
          locale,
          utc(ctx.clock.now()),
        );
      return reply.code(204).send();
    },
  );
}

const count = { type: 'integer', minimum: 0 };

export function reviewTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  // Without a body it queues a run that finds nothing to review.
  app.post<{ Body: Partial<OptimizeResult> | null }>(
    '/__test/terms/optimize',
    {
      schema: {
        body: {
          type: ['object', 'null'],
          properties: {
            failed: { type: 'boolean' },
            called: { type: 'boolean' },
            reviewed: count,
            parentsCreated: count,
            linksAdded: count,
            namesAdded: count,
          },
        },
      },
    },
    async (request, reply) => {
      const queue = queued.get(ctx) ?? [];
      queue.push({ ...IDLE, ...request.body });
      queued.set(ctx, queue);
      return reply.code(204).send();
    },
  );

  app.get('/__test/terms/reports', async () => {
    const rows = ctx.db
      .prepare('SELECT * FROM term_reports ORDER BY created_utc, rowid')
      .all() as Record<string, string | null>[];
    return rows.map((row) => ({
      id: row.id,
      termId: row.term_id,
      playerId: row.player_id,
      reason: row.reason,
      details: row.details,
      reporterIdentityId: row.reporter_identity_id,
      locale: row.locale,
      createdUtc: row.created_utc,
    }));
  });
}
