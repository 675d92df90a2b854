// The resonance settings of one scope as the client uses them. The service may leave fields out,
// so every answer passes through a normaliser that fills them.

export const RESONANCE_THRESHOLDS = ['Low', 'Medium', 'High', 'Perfect', 'Off'] as const;
export type Threshold = (typeof RESONANCE_THRESHOLDS)[number];

export const RESONANCE_NOTIFY_LEVELS = ['Never', 'Quietly', 'Immediately'] as const;
export type NotifyLevel = (typeof RESONANCE_NOTIFY_LEVELS)[number];

// Taking the broader scope's value, in a settings change.
export const INHERIT = 'Inherit';
export type Inherit = typeof INHERIT;

export const BIRTH_CHART_ENGINES = ['Astrology', 'FourPillars', 'Jyotish', 'HumanDesign'] as const;
export const BIRTH_CHART_GROUP = 'birthChart';

export const ENGINE_STATES = ['inherit', 'on', 'off'] as const;
export type EngineState = (typeof ENGINE_STATES)[number];

export type EngineInput =
  'terms' | 'skills' | 'interests' | 'birthChart' | 'phone' | 'email' | 'contacts' | 'music';

export interface EngineSettings {
  key: string;
  group: string; // "birthChart" for the birth-chart engines
  state: EngineState; // the scope's own choice
  on: boolean; // effective: the engine runs for this scope
  notifyLevel: NotifyLevel; // effective
  notifyOwn: NotifyLevel | null; // null while it inherits
  isImplemented: boolean; // false for engines that are announced only
  isSetUp: boolean;
  inputs: string[]; // what the engine needs; unknown inputs are kept and have no text
  facets: string[];
  facetsOn: string[] | null; // null: the first facet counts as on
  facetsOwn: string[] | null; // null while it inherits
  hasShowPath: boolean;
  showPath: boolean;
  setupUrl: string | null;
}

export interface ResonanceSettings {
  threshold: Threshold; // effective
  thresholdOwn: Threshold | null; // null while it inherits
  notifyLevel: NotifyLevel; // effective
  notifyOwn: NotifyLevel | null; // null while it inherits
  skillCount: number;
  interestCount: number;
  openCount: number;
  nearbyStrangers: boolean | null; // only in the "Nearby" scope
  engines: EngineSettings[]; // in the service's order
}

export interface EngineChange {
  key: string;
  state: EngineState;
  notifyLevel?: NotifyLevel | Inherit;
  showPath?: boolean;
  facets?: string; // facet keys joined with ",", "" for none, or "Inherit"
}

export interface SettingsChange {
  threshold?: Threshold | Inherit;
  notifyLevel?: NotifyLevel | Inherit;
  nearbyStrangers?: boolean;
  engines?: EngineChange[];
}

export interface SeparationStats {
  first: number;
  second: number;
  third: number | null;
  fourth: number | null;
  inCircleFirst: number | null;
  inCircleSecond: number | null;
  on: boolean;
}

// The engines the service knows, apart from any scope.
export type EngineInfo = Pick<
  EngineSettings,
  'key' | 'group' | 'isImplemented' | 'inputs' | 'facets' | 'hasShowPath' | 'setupUrl'
>;

type Raw = Record<string, unknown>;

function oneOf<T extends string>(values: readonly T[], value: unknown): T | null {
  return values.includes(value as T) ? (value as T) : null;
}

const count = (value: unknown) => (typeof value === 'number' && value >= 0 ? value : 0);
const countOrNull = (value: unknown) => (typeof value === 'number' && value >= 0 ? value : null);
const texts = (value: unknown) =>
  Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
const textsOrNull = (value: unknown) => (Array.isArray(value) ? texts(value) : null);
const asRaw = (value: unknown): Raw => (value && typeof value === 'object' ? (value as Raw) : {});

// A missing effective value reads as the middle choice: the service always sends one, and a
// screen needs some value to mark as chosen.
const DEFAULT_THRESHOLD: Threshold = 'Medium';
const DEFAULT_NOTIFY: NotifyLevel = 'Quietly';

export function toEngineInfo(value: unknown): EngineInfo {
  const raw = asRaw(value);
  return {
    key: typeof raw.key === 'string' ? raw.key : '',
    group: typeof raw.group === 'string' ? raw.group : '',
    // An engine the service lists runs unless it says it is only announced.
    isImplemented: raw.isImplemented !== false,
    inputs: texts(raw.inputs),
    facets: texts(raw.facets),
    hasShowPath: raw.hasShowPath === true,
    setupUrl: typeof raw.setupUrl === 'string' && raw.setupUrl ? raw.setupUrl : null,
  };
}

export function toEngineSettings(value: unknown): EngineSettings {
  const raw = asRaw(value);
  return {
    ...toEngineInfo(raw),
    state: oneOf(ENGINE_STATES, raw.state) ?? 'inherit',
    on: raw.on === true,
    notifyLevel: oneOf(RESONANCE_NOTIFY_LEVELS, raw.notifyLevel) ?? DEFAULT_NOTIFY,
    notifyOwn: oneOf(RESONANCE_NOTIFY_LEVELS, raw.notifyOwn),
    isSetUp: raw.isSetUp === true,
    facetsOn: textsOrNull(raw.facetsOn),
    facetsOwn: textsOrNull(raw.facetsOwn),
    showPath: raw.showPath === true,
  };
}

export function toResonanceSettings(value: unknown): ResonanceSettings {
  const raw = asRaw(value);
  return {
    threshold: oneOf(RESONANCE_THRESHOLDS, raw.threshold) ?? DEFAULT_THRESHOLD,
    thresholdOwn: oneOf(RESONANCE_THRESHOLDS, raw.thresholdOwn),
    notifyLevel: oneOf(RESONANCE_NOTIFY_LEVELS, raw.notifyLevel) ?? DEFAULT_NOTIFY,
    notifyOwn: oneOf(RESONANCE_NOTIFY_LEVELS, raw.notifyOwn),
    skillCount: count(raw.skillCount),
    interestCount: count(raw.interestCount),
    openCount: count(raw.openCount),
    nearbyStrangers: typeof raw.nearbyStrangers === 'boolean' ? raw.nearbyStrangers : null,
    engines: Array.isArray(raw.engines)
      ? raw.engines.map(toEngineSettings).filter((engine) => engine.key !== '')
      : [],
  };
}

export function toSeparationStats(value: unknown): SeparationStats {
  const raw = asRaw(value);
  return {
    first: count(raw.first),
    second: count(raw.second),
    third: countOrNull(raw.third),
    fourth: countOrNull(raw.fourth),
    inCircleFirst: countOrNull(raw.inCircleFirst),
    inCircleSecond: countOrNull(raw.inCircleSecond),
    on: raw.on === true,
  };
}

export function toEngineInfos(value: unknown): EngineInfo[] {
  return Array.isArray(value) ? value.map(toEngineInfo).filter((engine) => engine.key !== '') : [];
}

// The facets an engine asks about: with no choice recorded, the first facet.
export function facetsOnOf(engine: Pick<EngineSettings, 'facets' | 'facetsOn'>): string[] {
  return engine.facetsOn ?? engine.facets.slice(0, 1);
}

export function isBirthChartEngine(engine: Pick<EngineSettings, 'group'>): boolean {
  return engine.group === BIRTH_CHART_GROUP;
}
