// Each member's birth data: the date with its correction record, and the chart inputs (time and
// place). A typed place is located from the place list a while after it was saved, as the service
// does in the background; reading the data is what notices that the time has come.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { bestMatch } from '../places/search.ts';

export const BIRTH_SCHEMA = `CREATE TABLE birth_data (
  player_id TEXT PRIMARY KEY,
  birth_date TEXT,
  date_ever_set INTEGER NOT NULL DEFAULT 0,
  date_corrected INTEGER NOT NULL DEFAULT 0,
  date_free_until_utc TEXT,
  birth_time TEXT NOT NULL DEFAULT '',
  birth_place TEXT NOT NULL DEFAULT '',
  latitude REAL,
  longitude REAL,
  time_zone_id TEXT,
  place_resolved INTEGER NOT NULL DEFAULT 1,
  place_saved_utc TEXT
);`;

export const PLACE_LOCATING_MS = 30_000;

interface BirthRow {
  birth_date: string | null;
  date_ever_set: number;
  date_corrected: number;
  date_free_until_utc: string | null;
  birth_time: string;
  birth_place: string;
  latitude: number | null;
  longitude: number | null;
  time_zone_id: string | null;
  place_resolved: number;
  place_saved_utc: string | null;
}

export interface BirthDate {
  birthDate: string | null;
  everSet: boolean;
  corrected: boolean;
  freeUntilUtc: string | null;
}

export interface BirthChart {
  birthTimeLocal: string;
  birthPlace: string;
  latitude: number | null;
  longitude: number | null;
  timeZoneId: string | null;
  placeResolved: boolean;
}

export interface BirthData {
  date: BirthDate;
  chart: BirthChart;
}

const EMPTY: BirthRow = {
  birth_date: null,
  date_ever_set: 0,
  date_corrected: 0,
  date_free_until_utc: null,
  birth_time: '',
  birth_place: '',
  latitude: null,
  longitude: null,
  time_zone_id: null,
  place_resolved: 1,
  place_saved_utc: null,
};

export function loadBirthData(ctx: EmulatorContext, playerId: string): BirthData {
  const stored = ctx.db.prepare('SELECT * FROM birth_data WHERE player_id = ?').get(playerId) as
    BirthRow | undefined;
  const row = locateWhenDue(ctx, playerId, stored ?? EMPTY);
  return {
    date: {
      birthDate: row.birth_date,
      everSet: row.date_ever_set === 1,
      corrected: row.date_corrected === 1,
      freeUntilUtc: row.date_free_until_utc,
    },
    chart: {
      birthTimeLocal: row.birth_time,
      birthPlace: row.birth_place,
      latitude: row.latitude,
      longitude: row.longitude,
      timeZoneId: row.time_zone_id,
      placeResolved: row.place_resolved === 1,
    },
  };
}

function locateWhenDue(ctx: EmulatorContext, playerId: string, row: BirthRow): BirthRow {
  if (row.place_resolved === 1 || row.place_saved_utc === null) return row;
  const due = Date.parse(row.place_saved_utc) + PLACE_LOCATING_MS;
  if (ctx.clock.now().getTime() < due) return row;
  // A place the list does not know is located nowhere: resolved, without coordinates or zone.
  const match = bestMatch(row.birth_place);
  const located: BirthRow = {
    ...row,
    latitude: match?.latitude ?? null,
    longitude: match?.longitude ?? null,
    time_zone_id: match?.timeZoneId ?? null,
    place_resolved: 1,
  };
  ctx.db
    .prepare(
      `UPDATE birth_data SET latitude = ?, longitude = ?, time_zone_id = ?, place_resolved = 1
       WHERE player_id = ?`,
    )
    .run(located.latitude, located.longitude, located.time_zone_id, playerId);
  return located;
}

export function saveBirthDate(ctx: EmulatorContext, playerId: string, date: BirthDate): void {
  ensureRow(ctx, playerId);
  ctx.db
    .prepare(
      `UPDATE birth_data SET birth_date = ?, date_ever_set = ?, date_corrected = ?,
       date_free_until_utc = ? WHERE player_id = ?`,
    )
    .run(date.birthDate, +date.everSet, +date.corrected, date.freeUntilUtc, playerId);
}

// A place given without coordinates waits to be located; one picked from the suggestions (or an
// empty one) is settled at once.
export function saveBirthChart(ctx: EmulatorContext, playerId: string, chart: BirthChart): void {
  ensureRow(ctx, playerId);
  ctx.db
    .prepare(
      `UPDATE birth_data SET birth_time = ?, birth_place = ?, latitude = ?, longitude = ?,
       time_zone_id = ?, place_resolved = ?, place_saved_utc = ? WHERE player_id = ?`,
    )
    .run(
      chart.birthTimeLocal,
      chart.birthPlace,
      chart.latitude,
      chart.longitude,
      chart.timeZoneId,
      +chart.placeResolved,
      utc(ctx.clock.now()),
      playerId,
    );
}

// The same place sent again without coordinates keeps where (and since when) it is being located.
export function saveBirthTime(
  ctx: EmulatorContext,
  playerId: string,
  birthTimeLocal: string,
): void {
  ensureRow(ctx, playerId);
  ctx.db
    .prepare('UPDATE birth_data SET birth_time = ? WHERE player_id = ?')
    .run(birthTimeLocal, playerId);
}

function ensureRow(ctx: EmulatorContext, playerId: string): void {
  ctx.db.prepare('INSERT OR IGNORE INTO birth_data (player_id) VALUES (?)').run(playerId);
}

// The birth fields of the account status.
export function birthStatus(ctx: EmulatorContext, playerId: string) {
  const { date, chart } = loadBirthData(ctx, playerId);
  const hasChart = chart.birthTimeLocal !== '' || chart.birthPlace !== '';
  return {
    birthDate: date.birthDate,
    birthDateCorrected: date.corrected,
    birthDateFreeUntil: date.freeUntilUtc,
    birthChart: hasChart ? chart : null,
  };
}
