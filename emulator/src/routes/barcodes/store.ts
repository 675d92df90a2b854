// The barcode tables: credentials handed to devices, online codes issued, and which member has
// redeemed which code (so that a code scanned twice counts once).
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import type { Outcome } from '../links/outcome.ts';

export const BARCODES_SCHEMA = [
  `CREATE TABLE barcode_credentials (
     id TEXT PRIMARY KEY,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     target TEXT NOT NULL,
     circle_id TEXT,
     device_key TEXT NOT NULL,
     device_label TEXT NOT NULL,
     issued_utc TEXT NOT NULL,
     expires_utc TEXT NOT NULL
   );
   CREATE TABLE barcodes (
     id TEXT PRIMARY KEY,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     target TEXT NOT NULL,
     circle_id TEXT,
     issued_utc TEXT NOT NULL,
     expires_utc TEXT NOT NULL
   );
   CREATE TABLE barcode_redemptions (
     code_id TEXT NOT NULL,
     player_id TEXT NOT NULL,
     connection_id TEXT,
     circle_id TEXT,
     redeemed_utc TEXT NOT NULL,
     PRIMARY KEY (code_id, player_id)
   );`,
];

export interface IssuedRow {
  id: string;
  player_id: string;
  identity_id: string;
  target: string;
  circle_id: string | null;
  issued_utc: string;
  expires_utc: string;
}

export function insertCredential(
  ctx: EmulatorContext,
  row: IssuedRow & { device_key: string; device_label: string },
): void {
  ctx.db
    .prepare(
      `INSERT INTO barcode_credentials (id, player_id, identity_id, target, circle_id, device_key,
         device_label, issued_utc, expires_utc)
       VALUES (@id, @player_id, @identity_id, @target, @circle_id, @device_key, @device_label,
         @issued_utc, @expires_utc)`,
    )
    .run(row);
}

export function insertBarcode(ctx: EmulatorContext, row: IssuedRow): void {
  ctx.db
    .prepare(
      `INSERT INTO barcodes (id, player_id, identity_id, target, circle_id, issued_utc, expires_utc)
       VALUES (@id, @player_id, @identity_id, @target, @circle_id, @issued_utc, @expires_utc)`,
    )
    .run(row);
}

// What the member got the first time they redeemed this code, or undefined.
export function earlierRedemption(ctx: EmulatorContext, codeId: string, playerId: string) {
  return ctx.db
    .prepare(
      `SELECT connection_id, circle_id FROM barcode_redemptions
       WHERE code_id = ? AND player_id = ?`,
    )
    .get(codeId, playerId) as
    { connection_id: string | null; circle_id: string | null } | undefined;
}

export function recordRedemption(
  ctx: EmulatorContext,
  codeId: string,
  playerId: string,
  outcome: Outcome,
): void {
  ctx.db
    .prepare(
      `INSERT INTO barcode_redemptions (code_id, player_id, connection_id, circle_id, redeemed_utc)
       VALUES (?, ?, ?, ?, ?)`,
    )
    .run(codeId, playerId, outcome.connectionId, outcome.circleId, utc(ctx.clock.now()));
}
