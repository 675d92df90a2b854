// What each member sent, reports and deletes in order, so tests can tell whether a report followed
// a delete. Kept in memory and only while test control is on: the service itself keeps no history.
import type { EmulatorContext } from '../../core/area.ts';
import type { StoredReport } from './store.ts';

export type LogEntry =
  | ({ kind: 'report'; at: string } & Pick<
      StoredReport,
      'latitude' | 'longitude' | 'accuracyMeters' | 'reason' | 'source'
    >)
  | { kind: 'delete'; at: string };

const logs = new WeakMap<EmulatorContext, Map<string, LogEntry[]>>();

export function keepLog(ctx: EmulatorContext): void {
  logs.set(ctx, new Map());
}

export function logReport(ctx: EmulatorContext, report: StoredReport): void {
  const { latitude, longitude, accuracyMeters, reason, source } = report;
  append(ctx, report.playerId, {
    kind: 'report',
    at: report.reportedUtc,
    latitude,
    longitude,
    accuracyMeters,
    reason,
    source,
  });
}

export function logDelete(ctx: EmulatorContext, playerId: string, at: string): void {
  append(ctx, playerId, { kind: 'delete', at });
}

function append(ctx: EmulatorContext, playerId: string, entry: LogEntry): void {
  const log = logs.get(ctx);
  if (log) log.set(playerId, [...(log.get(playerId) ?? []), entry]);
}

export function logOf(ctx: EmulatorContext, playerId: string): LogEntry[] {
  return logs.get(ctx)?.get(playerId) ?? [];
}
