// Place search for the birthplace field: suggestions with coordinates and time zone.
import type { Area } from '../core/area.ts';
import { requirePlayer } from './accounts.ts';
import { searchPlaces } from './places/search.ts';
import { localeField, queryOf } from './terms/fields.ts';

export const places: Area = {
  name: 'places',
  routes(app, ctx) {
    app.get<{ Querystring: { q?: string; lang?: string } }>(
      '/api/mobile/places/search',
      queryOf({ q: { type: 'string', maxLength: 200 }, lang: localeField }),
      async (request) => {
        requirePlayer(ctx, request);
        return searchPlaces(request.query.q ?? '', request.query.lang ?? 'en');
      },
    );
  },
};
