// The latest position each member reported: one row per member, replaced by every report and
// gone on a delete, so no history is ever kept. A report counts for 30 minutes of emulator time.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';

export const PRESENCE_SCHEMA = [
  `CREATE TABLE presence_reports (
     player_id TEXT PRIMARY KEY,
     latitude REAL NOT NULL,
     longitude REAL NOT NULL,
     accuracy_meters REAL,
     source TEXT NOT NULL,
     reason TEXT NOT NULL,
     reported_utc TEXT NOT NULL
   );`,
];

export const SOURCES = ['Web', 'Phone'] as const;
export const REASONS = ['open', 'manual', 'background'] as const;
export const CURRENT_FOR_MS = 30 * 60_000;

export interface Report {
  latitude: number;
  longitude: number;
  accuracyMeters: number | null;
  source: (typeof SOURCES)[number];
  reason: (typeof REASONS)[number];
}

export interface StoredReport extends Report {
  playerId: string;
  reportedUtc: string;
}

export function saveReport(
  ctx: EmulatorContext,
  playerId: string,
  report: Report,
  reportedAt: Date,
): StoredReport {
  const reportedUtc = utc(reportedAt);
  ctx.db
    .prepare(
      `INSERT INTO presence_reports
         (player_id, latitude, longitude, accuracy_meters, source, reason, reported_utc)
       VALUES (?, ?, ?, ?, ?, ?, ?)
       ON CONFLICT (player_id) DO UPDATE SET latitude = excluded.latitude,
         longitude = excluded.longitude, accuracy_meters = excluded.accuracy_meters,
         source = excluded.source, reason = excluded.reason, reported_utc = excluded.reported_utc`,
    )
    .run(
      playerId,
      report.latitude,
      report.longitude,
      report.accuracyMeters,
      report.source,
      report.reason,
      reportedUtc,
    );
  return { ...report, playerId, reportedUtc };
}

export function forgetReport(ctx: EmulatorContext, playerId: string): void {
  ctx.db.prepare('DELETE FROM presence_reports WHERE player_id = ?').run(playerId);
}

// The member's report while it still counts, else null.
export function currentReport(ctx: EmulatorContext, playerId: string): StoredReport | null {
  const row = ctx.db
    .prepare(
      `SELECT player_id AS playerId, latitude, longitude, accuracy_meters AS accuracyMeters,
         source, reason, reported_utc AS reportedUtc
       FROM presence_reports WHERE player_id = ?`,
    )
    .get(playerId) as StoredReport | undefined;
  if (!row) return null;
  const age = ctx.clock.now().getTime() - Date.parse(row.reportedUtc);
  return age < CURRENT_FOR_MS ? row : null;
}

// The report as the member who sent it gets it back.
export function reportRecord(report: StoredReport) {
  return {
    ...report,
    expiresUtc: utc(new Date(Date.parse(report.reportedUtc) + CURRENT_FOR_MS)),
  };
}
