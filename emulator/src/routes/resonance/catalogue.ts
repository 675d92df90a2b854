// The engines the service offers, in the order it lists them. Tests may offer others through
// /__test/resonance/engines until /__test/reset.
import type { EmulatorContext } from '../../core/area.ts';

export const INPUTS = [
  'terms',
  'skills',
  'interests',
  'birthChart',
  'phone',
  'email',
  'contacts',
  'music',
] as const;
export type Input = (typeof INPUTS)[number];

export const BIRTH_CHART_GROUP = 'birthChart';

export interface Engine {
  key: string;
  group: string;
  isImplemented: boolean;
  inputs: Input[];
  facets: string[];
  hasShowPath: boolean;
  setupUrl?: string;
}

function engine(key: string, group: string, fields: Partial<Engine> = {}): Engine {
  return { key, group, isImplemented: true, inputs: [], facets: [], hasShowPath: false, ...fields };
}

const chartEngine = (key: string) => engine(key, BIRTH_CHART_GROUP, { inputs: ['birthChart'] });

export const ENGINES: readonly Engine[] = [
  engine('Interests', 'lists', { inputs: ['terms'] }),
  engine('Skills', 'lists', { inputs: ['terms'] }),
  engine('Separation', 'connections', { hasShowPath: true }),
  engine('Contacts', 'connections', { isImplemented: false, inputs: ['contacts'] }),
  engine('Music', 'taste', { isImplemented: false, inputs: ['music'] }),
  engine('Values', 'external', {
    inputs: ['email'],
    facets: ['Friendship', 'Work', 'Chemistry'],
    hasShowPath: true,
    setupUrl: 'https://values.kestrine.example/setup',
  }),
  chartEngine('Astrology'),
  chartEngine('HumanDesign'),
  chartEngine('FourPillars'),
  chartEngine('Jyotish'),
];

const offered = new WeakMap<EmulatorContext, readonly Engine[]>();

export function catalogueOf(ctx: EmulatorContext): readonly Engine[] {
  return offered.get(ctx) ?? ENGINES;
}

export function offerEngines(ctx: EmulatorContext, engines: readonly Partial<Engine>[]): Engine[] {
  const next = engines.map(({ key, group, ...fields }) =>
    engine(key!, group ?? 'external', fields),
  );
  offered.set(ctx, next);
  return next;
}

export function offerDefaultEngines(ctx: EmulatorContext): void {
  offered.delete(ctx);
}

// Nothing is compared through a birth chart until the member switches that engine on; every other
// engine that works runs unless the member switches it off.
export function onByDefault(engine: Engine): boolean {
  return engine.isImplemented && engine.group !== BIRTH_CHART_GROUP;
}

export const engineSchema = {
  type: 'object',
  required: ['key'],
  additionalProperties: false,
  properties: {
    key: { type: 'string', minLength: 1, maxLength: 60 },
    group: { type: 'string', maxLength: 60 },
    isImplemented: { type: 'boolean' },
    inputs: { type: 'array', maxItems: INPUTS.length, items: { enum: INPUTS } },
    facets: {
      type: 'array',
      maxItems: 20,
      items: { type: 'string', minLength: 1, maxLength: 60, pattern: '^[^,]+$' },
    },
    hasShowPath: { type: 'boolean' },
    // Any address, so tests can check that the client refuses to open an unsafe one.
    setupUrl: { type: 'string', minLength: 1, maxLength: 2000 },
  },
};
