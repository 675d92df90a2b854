// Suggestions for a typed place: each change aborts the running search, and a new one starts
// 300 ms after the last change once the text is long enough and is not the place just picked.
import { useEffect, useState } from 'react';
import { searchPlaces } from '../../resonance/readings/api';
import type { PlaceSuggestion } from '../../resonance/readings/records';

export const PLACE_SEARCH_DELAY_MS = 300;
export const PLACE_SEARCH_MIN = 2;
export const PLACE_SUGGESTIONS_SHOWN = 5;

interface PlaceSearchInput {
  token: string | null;
  lang: string;
  text: string;
  enabled: boolean;
}

interface Found {
  query: string;
  places: PlaceSuggestion[];
}

export function usePlaceSearch({ token, lang, text, enabled }: PlaceSearchInput) {
  const [found, setFound] = useState<Found | null>(null);
  const [searchingFor, setSearchingFor] = useState<string | null>(null);
  const [pickedName, setPickedName] = useState<string | null>(null);
  const query = text.trim();
  const wanted = !!token && enabled && query.length >= PLACE_SEARCH_MIN && query !== pickedName;

  // The cleanup aborts the running search on every change, on a pick and on leaving.
  useEffect(() => {
    if (!wanted || !token) return;
    const controller = new AbortController();
    const timer = setTimeout(() => {
      setSearchingFor(query);
      searchPlaces(token, query, lang, controller.signal).then(
        (places) => {
          if (!controller.signal.aborted) setFound({ query, places });
        },
        () => {
          if (!controller.signal.aborted) setFound({ query, places: [] });
        },
      );
    }, PLACE_SEARCH_DELAY_MS);
    return () => {
      clearTimeout(timer);
      controller.abort();
    };
  }, [wanted, token, query, lang]);

  // Editing the text away from the picked name forgets it, so that name may be searched again.
  if (pickedName !== null && query !== pickedName) setPickedName(null);

  const current = wanted && found?.query === query ? found.places : null;
  return {
    suggestions: current ? current.slice(0, PLACE_SUGGESTIONS_SHOWN) : [],
    searching: wanted && searchingFor === query && !current,
    pick: (place: PlaceSuggestion) => setPickedName(place.name.trim()),
  };
}
