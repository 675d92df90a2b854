// The settings of a scope as the member sees them: its own choices beside the effective values,
// each taken from the narrowest scope of the chain that chose one, else the service's default.
import type { EmulatorContext } from '../../core/area.ts';
import { scopeMember, type Scope } from '../terms.ts';
import { catalogueOf, onByDefault, type Engine } from './catalogue.ts';
import { openCountOf } from './openResonances.ts';
import { factsOf, isSetUp, type MemberFacts } from './setup.ts';
import {
  ownEngines,
  ownScope,
  splitFacets,
  type NotifyLevel,
  type OwnEngine,
  type OwnScope,
  type Threshold,
} from './store.ts';

const DEFAULT_THRESHOLD: Threshold = 'Medium';
const DEFAULT_NOTIFY: NotifyLevel = 'Quietly';
const DEFAULT_SHOW_PATH = false;
const DEFAULT_NEARBY_STRANGERS = false;

// The own choices of every scope of a chain, narrowest first.
interface ChainChoices {
  scopes: OwnScope[];
  engines: Map<string, OwnEngine>[];
}

function choicesOf(ctx: EmulatorContext, chain: readonly Scope[]): ChainChoices {
  return {
    scopes: chain.map((scope) => ownScope(ctx, scope)),
    engines: chain.map((scope) => ownEngines(ctx, scope)),
  };
}

function narrowest<T>(values: readonly (T | null | undefined)[]): T | null {
  return values.find((value) => value !== null && value !== undefined) ?? null;
}

export function settingsRecord(ctx: EmulatorContext, chain: readonly Scope[]) {
  const choices = choicesOf(ctx, chain);
  const own = choices.scopes[0]!;
  const facts = factsOf(ctx, chain);
  const notifyLevel = narrowest(choices.scopes.map((s) => s.notify_level)) ?? DEFAULT_NOTIFY;
  const strangers = narrowest(choices.scopes.map((s) => s.nearby_strangers));
  return {
    threshold: narrowest(choices.scopes.map((s) => s.threshold)) ?? DEFAULT_THRESHOLD,
    thresholdOwn: own.threshold,
    notifyLevel,
    notifyOwn: own.notify_level,
    skillCount: facts.skillCount,
    interestCount: facts.interestCount,
    openCount: openCountOf(ctx, scopeMember(chain)),
    ...(chain[0]!.kind === 'Nearby'
      ? { nearbyStrangers: strangers === null ? DEFAULT_NEARBY_STRANGERS : strangers === 1 }
      : {}),
    engines: catalogueOf(ctx).map((engine) => engineRecord(engine, choices, facts, notifyLevel)),
  };
}

// Whether the engine runs in the first scope of the chain.
export function engineIsOn(ctx: EmulatorContext, chain: readonly Scope[], key: string): boolean {
  const engine = catalogueOf(ctx).find((known) => known.key === key);
  return engine !== undefined && isOn(engine, linesOf(engine, choicesOf(ctx, chain)));
}

function linesOf(engine: Engine, choices: ChainChoices): (OwnEngine | undefined)[] {
  return choices.engines.map((byKey) => byKey.get(engine.key));
}

function isOn(engine: Engine, lines: readonly (OwnEngine | undefined)[]): boolean {
  const state = narrowest(lines.map((line) => line?.state));
  return engine.isImplemented && (state === null ? onByDefault(engine) : state === 'on');
}

function engineRecord(
  engine: Engine,
  choices: ChainChoices,
  facts: MemberFacts,
  scopeNotify: NotifyLevel,
) {
  const lines = linesOf(engine, choices);
  const own = lines[0];
  const facetsOn = narrowest(lines.map((line) => line?.facets));
  const showPath = narrowest(lines.map((line) => line?.show_path));
  return {
    key: engine.key,
    group: engine.group,
    state: own?.state ?? 'inherit',
    on: isOn(engine, lines),
    // An engine without a level of its own notifies as its scope does.
    notifyLevel: narrowest(lines.map((line) => line?.notify_level)) ?? scopeNotify,
    notifyOwn: own?.notify_level ?? null,
    isImplemented: engine.isImplemented,
    isSetUp: isSetUp(engine, facts),
    inputs: engine.inputs,
    facets: engine.facets,
    facetsOn: facetsOn === null ? null : splitFacets(facetsOn),
    facetsOwn: own?.facets == null ? null : splitFacets(own.facets),
    hasShowPath: engine.hasShowPath,
    showPath: engine.hasShowPath && (showPath === null ? DEFAULT_SHOW_PATH : showPath === 1),
    ...(engine.setupUrl === undefined ? {} : { setupUrl: engine.setupUrl }),
  };
}
