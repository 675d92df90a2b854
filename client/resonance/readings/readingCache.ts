// "ready" readings kept in memory for the life of the client, one per player, engine and local
// day, so a chart screen asks the service at most once a day while its reading is ready.
import type { Reading } from './records';

const readings = new Map<string, Reading>();

export function readingCacheKey(playerId: string, engineKey: string, day: string): string {
  return JSON.stringify([playerId, engineKey, day]);
}

export function cachedReading(key: string): Reading | null {
  return readings.get(key) ?? null;
}

export function rememberReading(key: string, reading: Reading): void {
  if (reading.state === 'ready') readings.set(key, reading);
}

// New birth data gives new readings: the account screen calls this once a save is taken.
export function clearReadingCache(): void {
  readings.clear();
}

// The local calendar day of a moment, "YYYY-MM-DD".
export function localDay(moment: Date): string {
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${moment.getFullYear()}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}`;
}
