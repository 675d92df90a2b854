// Changing the account: for now the birth data (date, and the chart's time and place). The
// account status (membership/status.ts) reads it back.
import type { Area } from '../core/area.ts';
import { fail } from '../core/errors.ts';
import { requirePlayer } from './accounts.ts';
import {
  changedBirthDate,
  checkedBirthChart,
  checkedBirthDate,
  type BirthChartBody,
} from './account/birthChange.ts';
import {
  BIRTH_SCHEMA,
  loadBirthData,
  saveBirthChart,
  saveBirthDate,
  saveBirthTime,
  type BirthChart,
} from './account/birthStore.ts';

interface AccountChange {
  birthDate?: string;
  birthChart?: BirthChartBody;
}

const CHANGEABLE = new Set(['birthDate', 'birthChart']);
const nullable = (type: string) => ({ type: [type, 'null'] });

const changeSchema = {
  type: 'object',
  properties: {
    birthDate: { type: 'string', maxLength: 20 },
    birthChart: {
      type: 'object',
      properties: {
        birthTimeLocal: { type: 'string', maxLength: 20 },
        birthPlace: { type: 'string', maxLength: 1000 },
        latitude: nullable('number'),
        longitude: nullable('number'),
        timeZoneId: { type: ['string', 'null'], maxLength: 100 },
      },
    },
  },
};

// The client sends the stored place back as text when only the time changed.
const samePlaceWithoutCoordinates = (next: BirthChart, stored: BirthChart) =>
  next.birthPlace === stored.birthPlace && next.timeZoneId === null;

export const account: Area = {
  name: 'account',
  schema: [BIRTH_SCHEMA],
  routes(app, ctx) {
    app.patch<{ Body: AccountChange }>(
      '/api/mobile/account',
      { schema: { body: changeSchema } },
      async (request, reply) => {
        const playerId = requirePlayer(ctx, request);
        const unknown = Object.keys(request.body).find((field) => !CHANGEABLE.has(field));
        if (unknown !== undefined) {
          throw fail(
            400,
            'field_not_changeable',
            `The field "${unknown}" cannot be changed here.`,
            {
              field: unknown,
            },
          );
        }
        const { birthDate, birthChart } = request.body;
        // Everything is checked before anything is stored, so a refused change leaves no trace.
        const chart = birthChart === undefined ? undefined : checkedBirthChart(birthChart);
        const stored = loadBirthData(ctx, playerId);
        const date =
          birthDate === undefined
            ? undefined
            : changedBirthDate(ctx, stored.date, checkedBirthDate(birthDate));
        if (date) saveBirthDate(ctx, playerId, date);
        if (chart && samePlaceWithoutCoordinates(chart, stored.chart)) {
          saveBirthTime(ctx, playerId, chart.birthTimeLocal);
        } else if (chart) saveBirthChart(ctx, playerId, chart);
        return reply.code(204).send();
      },
    );
  },
};
