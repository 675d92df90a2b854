// The emulator's store: one SQLite file in the data folder, so that what a tester made survives a
// restart of ./dev run, or an in-memory database that is gone when the process ends (tests).
import fs from 'node:fs';
import path from 'node:path';
import Database from 'better-sqlite3';

export type Db = Database.Database;

export const DATABASE_FILE = 'emulator.sqlite';

export function openStorage(dataDir?: string): Db {
  if (dataDir === undefined) return new Database(':memory:');
  fs.mkdirSync(dataDir, { recursive: true });
  const db = new Database(path.join(dataDir, DATABASE_FILE));
  db.pragma('journal_mode = WAL');
  db.pragma('synchronous = NORMAL');
  return db;
}

// Applies the schema steps of one area that the store has not seen yet. Steps are append-only: a
// later change to an area's tables is a new step at the end of its list, never an edit of an old
// one, so a data folder from an earlier run keeps working.
export function applySchema(db: Db, area: string, steps: readonly string[]): void {
  db.exec(
    'CREATE TABLE IF NOT EXISTS schema_steps (area TEXT PRIMARY KEY, applied INTEGER NOT NULL)',
  );
  const row = db.prepare('SELECT applied FROM schema_steps WHERE area = ?').get(area) as
    { applied: number } | undefined;
  const applied = row?.applied ?? 0;
  if (applied >= steps.length) return;
  db.transaction(() => {
    for (const step of steps.slice(applied)) db.exec(step);
    db.prepare(
      'INSERT INTO schema_steps (area, applied) VALUES (?, ?) ' +
        'ON CONFLICT (area) DO UPDATE SET applied = excluded.applied',
    ).run(area, steps.length);
  })();
}
