// The daily reading of a birth-chart engine for a member: its state, and when ready the chart of
// the engine drawn from the birth data and the day.
import type { EmulatorContext } from '../../../core/area.ts';
import { fail } from '../../../core/errors.ts';
import { loadBirthData, type BirthChart } from '../../account/birthStore.ts';
import { astrology } from './astrology.ts';
import { Draw } from './draw.ts';
import { fourPillars } from './fourPillars.ts';
import { humanDesign } from './humanDesign.ts';
import type { Chart } from './item.ts';
import { jyotish } from './jyotish.ts';

type ChartOf = (natal: Draw, today: Draw, day: string) => Chart;

const CHARTS: Readonly<Record<string, ChartOf>> = {
  Astrology: astrology,
  FourPillars: fourPillars,
  Jyotish: jyotish,
  HumanDesign: humanDesign,
};

// This engine's service answers with upper-case first letters in its field names.
const CAPITALISED = new Set(['FourPillars']);

const DAY_FORM = /^\d{4}-\d{2}-\d{2}$/;

export function readingOf(
  ctx: EmulatorContext,
  playerId: string,
  engine: string,
  date: string | undefined,
) {
  const chartOf = Object.hasOwn(CHARTS, engine) ? CHARTS[engine] : undefined;
  const { date: birth, chart: inputs } = loadBirthData(ctx, playerId);
  if (!chartOf || birth.birthDate === null) {
    throw fail(404, 'reading_not_found', 'There is no reading for this engine yet.');
  }
  const zone = inputs.placeResolved ? inputs.timeZoneId : null;
  const day = date ?? todayIn(ctx, zone);
  const state =
    inputs.birthTimeLocal === '' || inputs.birthPlace === ''
      ? 'unavailable'
      : inputs.placeResolved
        ? 'ready'
        : 'resolving';
  const chart: Chart =
    state === 'ready'
      ? chartOf(
          new Draw(seedOf(engine, birth.birthDate, inputs)),
          new Draw(seedOf(engine, birth.birthDate, inputs, day)),
          day,
        )
      : { summary: {}, layers: [] };
  const reading = { engine, state, date: day, zone, ...chart };
  return CAPITALISED.has(engine) ? capitalised(reading) : reading;
}

// A member's chart as drawn from the birth data alone (its summary and general layer hold for any
// day), or null until the birth data of the engine is complete and located.
export function natalChart(ctx: EmulatorContext, playerId: string, engine: string): Chart | null {
  const chartOf = Object.hasOwn(CHARTS, engine) ? CHARTS[engine] : undefined;
  const { date: birth, chart: inputs } = loadBirthData(ctx, playerId);
  const ready =
    birth.birthDate !== null && inputs.birthTimeLocal !== '' && inputs.birthPlace !== '';
  if (!chartOf || !ready || !inputs.placeResolved) return null;
  const natal = seedOf(engine, birth.birthDate!, inputs);
  return chartOf(new Draw(natal), new Draw(natal), birth.birthDate!);
}

export function checkedDay(text: string | undefined): string | undefined {
  if (text === undefined) return undefined;
  const [year, month, day] = text.split('-').map(Number);
  const valid =
    DAY_FORM.test(text) &&
    new Date(Date.UTC(year!, month! - 1, day!)).toISOString().slice(0, 10) === text;
  if (!valid) throw fail(400, 'invalid_date', 'Ask for a day as YYYY-MM-DD.');
  return text;
}

function seedOf(engine: string, birthDate: string, inputs: BirthChart, day = ''): string {
  const { birthTimeLocal, latitude, longitude, timeZoneId } = inputs;
  return [engine, birthDate, birthTimeLocal, latitude, longitude, timeZoneId, day].join('|');
}

// The member's calendar day by the emulator's clock, where they were born (else in UTC).
function todayIn(ctx: EmulatorContext, zone: string | null): string {
  return new Intl.DateTimeFormat('en-CA', { timeZone: zone ?? 'UTC' }).format(ctx.clock.now());
}

// Field names only: summary keys and argument names are the client's table keys and stay as
// they are.
function capitalised(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(capitalised);
  if (value === null || typeof value !== 'object') return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, inner]) => [
      key[0]!.toUpperCase() + key.slice(1),
      key === 'summary' || key === 'args' ? inner : capitalised(inner),
    ]),
  );
}
