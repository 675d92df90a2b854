// Finding places by what a member types, in any language the list knows, and naming them in the
// member's language.
import { PLACES, type Place } from './list.ts';

export interface PlaceSuggestion {
  name: string;
  latitude: number;
  longitude: number;
  timeZoneId: string;
}

export const QUERY_MIN_CHARACTERS = 2;
const MAX_SUGGESTIONS = 10;

// Case and accents do not matter: "munchen" finds München, "sao" São Paulo.
export function folded(text: string): string {
  return text.normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('en').trim();
}

// Higher is better: the whole name, then its start, then the start of a later word, then
// anywhere inside; 0 is no match.
function scoreName(name: string, query: string): number {
  const candidate = folded(name);
  if (candidate === query) return 4;
  if (candidate.startsWith(query)) return 3;
  if (candidate.split(/[\s-]+/).some((word) => word.startsWith(query))) return 2;
  return candidate.includes(query) ? 1 : 0;
}

function scorePlace(place: Place, query: string): number {
  return Math.max(...Object.values(place.names).map((name) => scoreName(name, query)));
}

// Best first; among equals, the list's order.
function ranked(query: string): Place[] {
  const wanted = folded(query);
  if ([...wanted].length < QUERY_MIN_CHARACTERS) return [];
  return PLACES.map((place) => ({ place, score: scorePlace(place, wanted) }))
    .filter(({ score }) => score > 0)
    .sort((a, b) => b.score - a.score)
    .map(({ place }) => place);
}

// "pt-BR" takes the Brazilian name, else the Portuguese one, else the English one.
export function nameIn(place: Place, lang: string): string {
  const [base] = lang.split('-');
  return place.names[lang] ?? place.names[base!.toLowerCase()] ?? place.names.en;
}

export function searchPlaces(query: string, lang: string): PlaceSuggestion[] {
  return ranked(query)
    .slice(0, MAX_SUGGESTIONS)
    .map((place) => ({
      name: nameIn(place, lang),
      latitude: place.latitude,
      longitude: place.longitude,
      timeZoneId: place.timeZoneId,
    }));
}

// The place a typed birthplace most likely means: the text as a whole, else its part before the
// first comma ("Lisboa, Portugal").
export function bestMatch(typed: string): Place | null {
  const [head] = typed.split(',');
  return ranked(typed)[0] ?? ranked(head ?? '')[0] ?? null;
}
