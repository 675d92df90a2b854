// Calls in the store: their registration (members, custom fields), send-audio grants and each
// member's spoken stretches (joined to left).
import type { EmulatorContext } from '../core/area.ts';
import type { Ref } from './channels.ts';
import { ensureProviderSchema } from './schema.ts';

export interface StoredCall {
  custom: Record<string, unknown>;
  endedAt: string | null;
  members: Map<string, { sendAudio: boolean }>;
}

export interface Stretch {
  userId: string;
  joinedAt: string;
  leftAt: string | null;
}

export function storeCall(
  ctx: EmulatorContext,
  ref: Ref,
  members: readonly string[],
  custom: Record<string, unknown>,
): void {
  ensureProviderSchema(ctx);
  const { db } = ctx;
  db.transaction(() => {
    db.prepare(
      'INSERT INTO provider_calls (type, id, custom) VALUES (?, ?, ?) ' +
        'ON CONFLICT DO UPDATE SET custom = excluded.custom, ended_at = NULL',
    ).run(ref.type, ref.id, JSON.stringify(custom));
    // Grants of members who stay are kept: registering again never lifts a mute.
    const keep = JSON.stringify(members);
    db.prepare(
      'DELETE FROM provider_call_members WHERE type = ? AND id = ? ' +
        'AND user_id NOT IN (SELECT value FROM json_each(?))',
    ).run(ref.type, ref.id, keep);
    const add = db.prepare(
      'INSERT OR IGNORE INTO provider_call_members (type, id, user_id) VALUES (?, ?, ?)',
    );
    for (const member of members) add.run(ref.type, ref.id, member);
  })();
}

export function findCall(ctx: EmulatorContext, ref: Ref): StoredCall | null {
  ensureProviderSchema(ctx);
  const row = ctx.db
    .prepare('SELECT custom, ended_at FROM provider_calls WHERE type = ? AND id = ?')
    .get(ref.type, ref.id) as { custom: string; ended_at: string | null } | undefined;
  if (!row) return null;
  const rows = ctx.db
    .prepare('SELECT user_id, send_audio FROM provider_call_members WHERE type = ? AND id = ?')
    .all(ref.type, ref.id) as { user_id: string; send_audio: number }[];
  return {
    custom: JSON.parse(row.custom) as Record<string, unknown>,
    endedAt: row.ended_at,
    members: new Map(rows.map((r) => [r.user_id, { sendAudio: r.send_audio === 1 }])),
  };
}

export function storeGrant(ctx: EmulatorContext, ref: Ref, userId: string, allowed: boolean) {
  ensureProviderSchema(ctx);
  ctx.db
    .prepare(
      'UPDATE provider_call_members SET send_audio = ? WHERE type = ? AND id = ? AND user_id = ?',
    )
    .run(allowed ? 1 : 0, ref.type, ref.id, userId);
}

export function markCallEnded(ctx: EmulatorContext, ref: Ref): void {
  ensureProviderSchema(ctx);
  const now = ctx.clock.now().toISOString();
  ctx.db
    .prepare(
      'UPDATE provider_calls SET ended_at = ? WHERE type = ? AND id = ? AND ended_at IS NULL',
    )
    .run(now, ref.type, ref.id);
  closeStretches(ctx, ref, null);
}

export function openStretch(ctx: EmulatorContext, ref: Ref, userId: string): void {
  ensureProviderSchema(ctx);
  ctx.db
    .prepare(
      'INSERT INTO provider_call_stretches (type, id, user_id, joined_at) VALUES (?, ?, ?, ?)',
    )
    .run(ref.type, ref.id, userId, ctx.clock.now().toISOString());
}

// Closes the open stretches of one member of a call, or of all its members (userId null).
export function closeStretches(ctx: EmulatorContext, ref: Ref, userId: string | null): void {
  ensureProviderSchema(ctx);
  ctx.db
    .prepare(
      'UPDATE provider_call_stretches SET left_at = ? WHERE type = ? AND id = ? ' +
        'AND left_at IS NULL AND (? IS NULL OR user_id = ?)',
    )
    .run(ctx.clock.now().toISOString(), ref.type, ref.id, userId, userId);
}

// Nobody is in a call after a restart: stretches left open by the last run end now.
export function closeEveryOpenStretch(ctx: EmulatorContext): void {
  ensureProviderSchema(ctx);
  ctx.db
    .prepare('UPDATE provider_call_stretches SET left_at = ? WHERE left_at IS NULL')
    .run(ctx.clock.now().toISOString());
}

export function stretchesOf(ctx: EmulatorContext, ref: Ref): Stretch[] {
  ensureProviderSchema(ctx);
  const rows = ctx.db
    .prepare(
      'SELECT user_id, joined_at, left_at FROM provider_call_stretches WHERE type = ? AND id = ? ' +
        'ORDER BY rowid',
    )
    .all(ref.type, ref.id) as { user_id: string; joined_at: string; left_at: string | null }[];
  return rows.map((r) => ({ userId: r.user_id, joinedAt: r.joined_at, leftAt: r.left_at }));
}
