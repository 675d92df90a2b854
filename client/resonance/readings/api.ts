// The service calls of readings and the place search, each taking the session's token first.
import { apiPath, request, withQuery } from '../../foundation/transport';
import { list, numberOrNull, text } from '../../foundation/transport/serviceFields';
import { normalizeReading, type PlaceSuggestion, type Reading } from './records';

export interface ReadingQuery {
  date?: string; // "YYYY-MM-DD"; without it the service reads today
  signal?: AbortSignal;
}

export async function fetchEngineReading(
  token: string,
  engineKey: string,
  { date, signal }: ReadingQuery = {},
): Promise<Reading> {
  const path = withQuery(apiPath`/api/mobile/resonance/engines/${engineKey}/reading`, { date });
  return normalizeReading(await request(path, { token, signal }));
}

// A suggestion without its name, coordinates or zone could not be sent as a picked place, so it
// is left out.
function placeOrNull(raw: Record<string, unknown>): PlaceSuggestion | null {
  const name = text(raw.name);
  const latitude = numberOrNull(raw.latitude);
  const longitude = numberOrNull(raw.longitude);
  const timeZoneId = text(raw.timeZoneId);
  if (!name || latitude === null || longitude === null || !timeZoneId) return null;
  return { name, latitude, longitude, timeZoneId };
}

export async function searchPlaces(
  token: string,
  query: string,
  lang: string,
  signal?: AbortSignal,
): Promise<PlaceSuggestion[]> {
  const path = withQuery(apiPath`/api/mobile/places/search`, { q: query, lang });
  const answer = await request(path, { token, signal });
  return list(answer)
    .map(placeOrNull)
    .filter((place): place is PlaceSuggestion => place !== null);
}
