// The links table: one row per invitation link, found by its token (or, for a bump, by the start
// of its id), and the visits of people who went to get the app first.
import { randomBytes, randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';

export const LINKS_SCHEMA = [
  `CREATE TABLE links (
     id TEXT PRIMARY KEY,
     token TEXT NOT NULL UNIQUE,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     target TEXT NOT NULL,
     circle_id TEXT,
     created_utc TEXT NOT NULL,
     expires_utc TEXT NOT NULL
   );
   CREATE TABLE link_visits (
     link_id TEXT NOT NULL,
     platform TEXT NOT NULL,
     visited_utc TEXT NOT NULL
   );`,
];

export const LINK_DAYS = 30;
// What a link token may be; anything else is refused before it is looked up.
export const TOKEN_SYNTAX = /^[A-Za-z0-9_-]{20,64}$/;

export interface LinkRow {
  id: string;
  token: string;
  player_id: string;
  identity_id: string;
  target: 'identity' | 'circle';
  circle_id: string | null;
  expires_utc: string;
}

export function insertLink(
  ctx: EmulatorContext,
  link: Pick<LinkRow, 'player_id' | 'identity_id' | 'target' | 'circle_id'>,
): LinkRow {
  const now = ctx.clock.now();
  const row: LinkRow = {
    ...link,
    id: randomUUID(),
    token: randomBytes(24).toString('base64url'),
    expires_utc: utc(new Date(now.getTime() + LINK_DAYS * 86_400_000)),
  };
  ctx.db
    .prepare(
      `INSERT INTO links (id, token, player_id, identity_id, target, circle_id, created_utc,
         expires_utc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(
      row.id,
      row.token,
      row.player_id,
      row.identity_id,
      row.target,
      row.circle_id,
      utc(now),
      row.expires_utc,
    );
  return row;
}

export const linkGone = () =>
  fail(404, 'link_not_found', 'That link is not valid any more. Ask for a fresh one.');

function unexpired(ctx: EmulatorContext, row: LinkRow | undefined): LinkRow {
  if (!row || Date.parse(row.expires_utc) <= ctx.clock.now().getTime()) throw linkGone();
  return row;
}

export function liveLink(ctx: EmulatorContext, token: string): LinkRow {
  if (!TOKEN_SYNTAX.test(token)) {
    throw fail(400, 'invalid_link_token', 'That is not a link token.');
  }
  return unexpired(
    ctx,
    ctx.db.prepare('SELECT * FROM links WHERE token = ?').get(token) as LinkRow | undefined,
  );
}

// A bump names a link by the first 16 characters of its id without dashes, in lower case.
export const BUMP_PREFIX = /^[0-9a-f]{16}$/;

export function bumpedLink(ctx: EmulatorContext, prefix: string): LinkRow {
  if (!BUMP_PREFIX.test(prefix)) throw linkGone();
  const rows = ctx.db
    .prepare(`SELECT * FROM links WHERE substr(replace(id, '-', ''), 1, 16) = ?`)
    .all(prefix) as LinkRow[];
  const now = ctx.clock.now().getTime();
  return unexpired(
    ctx,
    rows.find((row) => Date.parse(row.expires_utc) > now),
  );
}

export function recordVisit(ctx: EmulatorContext, link: LinkRow, platform: string): void {
  ctx.db
    .prepare('INSERT INTO link_visits (link_id, platform, visited_utc) VALUES (?, ?, ?)')
    .run(link.id, platform, utc(ctx.clock.now()));
}
