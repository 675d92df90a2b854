// What the settings rows show as chosen, and the changes their choices save.
import type { Translate } from '../../foundation/i18n/translate';
import { facetName } from './labels';
import {
  INHERIT,
  facetsOnOf,
  type EngineChange,
  type EngineSettings,
  type Inherit,
  type SettingsChange,
} from './records';

// The keys saves run under; a row is busy and shows an error only for its own key.
export const SAVE_KEYS = {
  threshold: 'threshold',
  notify: 'notify',
  facets: 'facets',
  showPath: 'showPath',
  strangers: 'strangers',
} as const;

export const engineSaveKey = (engineKey: string) => `engine:${engineKey}`;

// `inherit` below is the scope's inherit label key (`inheritKey`), null for the account's defaults.

// The options of a choice: "Inherit" first where the scope has a broader one.
export function choiceOptions<T extends string>(
  values: readonly T[],
  inherit: string | null,
): (T | Inherit)[] {
  return inherit ? [INHERIT, ...values] : [...values];
}

// The scope's own value, else "Inherit" where it can inherit, else the effective value.
export function chosen<T extends string>(
  own: T | null,
  effective: T,
  inherit: string | null,
): T | Inherit {
  return own ?? (inherit ? INHERIT : effective);
}

// The state an engine row shows: without a broader scope, an inheriting engine is simply on or off.
export function shownState(
  engine: EngineSettings,
  inherit: string | null,
): EngineSettings['state'] {
  if (engine.state === 'inherit' && !inherit) return engine.on ? 'on' : 'off';
  return engine.state;
}

// Changing a notify level or a path choice of an inheriting engine fixes its state as it is now.
export function explicitState(engine: EngineSettings): 'on' | 'off' {
  if (engine.state === 'inherit') return engine.on ? 'on' : 'off';
  return engine.state;
}

export function engineStateChange(
  engine: EngineSettings,
  state: EngineChange['state'],
): SettingsChange {
  return { engines: [{ key: engine.key, state }] };
}

export function engineChange(
  engine: EngineSettings,
  change: Omit<EngineChange, 'key' | 'state'>,
): SettingsChange {
  return { engines: [{ key: engine.key, state: explicitState(engine), ...change }] };
}

export const inheritsFacets = (engine: EngineSettings) => engine.facetsOwn === null;

// The facets after one is ticked or unticked, in the engine's own order, as the save sends them.
export function toggledFacets(engine: EngineSettings, facet: string): string {
  const on = new Set(facetsOnOf(engine));
  if (on.has(facet)) on.delete(facet);
  else on.add(facet);
  return engine.facets.filter((key) => on.has(key)).join(',');
}

// Pressing the inherit option: while inheriting it keeps the facets now on as the scope's own.
export function inheritFacetsChoice(engine: EngineSettings): string {
  return inheritsFacets(engine) ? facetsOnOf(engine).join(',') : INHERIT;
}

// The "Ask about" head: "Nothing", "Everything", or the facets on.
export function facetsHead(engine: EngineSettings, t: Translate): string {
  const on = facetsOnOf(engine).filter((facet) => engine.facets.includes(facet));
  if (on.length === 0) return t('app.resonance.nothing');
  if (on.length === engine.facets.length) return t('app.resonance.everything');
  return on.map((facet) => facetName(facet, t)).join(' · ');
}
