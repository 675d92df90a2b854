// Each scope's own resonance choices. A null column is no choice of its own: the scope takes the
// broader scope's value.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import type { Scope } from '../terms.ts';
import type { Engine } from './catalogue.ts';

export const THRESHOLDS = ['Low', 'Medium', 'High', 'Perfect', 'Off'] as const;
export const NOTIFY_LEVELS = ['Never', 'Quietly', 'Immediately'] as const;
export const ENGINE_STATES = ['inherit', 'on', 'off'] as const;
export const INHERIT = 'Inherit';

export type Threshold = (typeof THRESHOLDS)[number];
export type NotifyLevel = (typeof NOTIFY_LEVELS)[number];
export type EngineState = (typeof ENGINE_STATES)[number];
type OrInherit<T> = T | typeof INHERIT;

export const RESONANCE_SCHEMA = `
  CREATE TABLE resonance_settings (
    scope_kind TEXT NOT NULL,
    scope_id TEXT NOT NULL,
    threshold TEXT,
    notify_level TEXT,
    nearby_strangers INTEGER,
    PRIMARY KEY (scope_kind, scope_id)
  );
  CREATE TABLE resonance_engine_settings (
    scope_kind TEXT NOT NULL,
    scope_id TEXT NOT NULL,
    engine_key TEXT NOT NULL,
    state TEXT,
    notify_level TEXT,
    facets TEXT,
    show_path INTEGER,
    PRIMARY KEY (scope_kind, scope_id, engine_key)
  );`;

export interface OwnScope {
  threshold: Threshold | null;
  notify_level: NotifyLevel | null;
  nearby_strangers: number | null;
}

export interface OwnEngine {
  state: 'on' | 'off' | null;
  notify_level: NotifyLevel | null;
  facets: string | null; // the chosen facet keys joined with ","
  show_path: number | null;
}

export interface EngineChange {
  key: string;
  state: EngineState;
  notifyLevel?: OrInherit<NotifyLevel>;
  showPath?: boolean;
  facets?: string;
}

export interface SettingsChange {
  threshold?: OrInherit<Threshold>;
  notifyLevel?: OrInherit<NotifyLevel>;
  nearbyStrangers?: boolean;
  engines?: EngineChange[];
}

const NO_SCOPE_CHOICE: OwnScope = { threshold: null, notify_level: null, nearby_strangers: null };
const NO_ENGINE_CHOICE: OwnEngine = {
  state: null,
  notify_level: null,
  facets: null,
  show_path: null,
};

export function ownScope(ctx: EmulatorContext, scope: Scope): OwnScope {
  const row = ctx.db
    .prepare(
      `SELECT threshold, notify_level, nearby_strangers FROM resonance_settings
       WHERE scope_kind = ? AND scope_id = ?`,
    )
    .get(scope.kind, scope.id) as OwnScope | undefined;
  return row ?? NO_SCOPE_CHOICE;
}

export function ownEngines(ctx: EmulatorContext, scope: Scope): Map<string, OwnEngine> {
  const rows = ctx.db
    .prepare(
      `SELECT engine_key, state, notify_level, facets, show_path FROM resonance_engine_settings
       WHERE scope_kind = ? AND scope_id = ?`,
    )
    .all(scope.kind, scope.id) as (OwnEngine & { engine_key: string })[];
  return new Map(rows.map(({ engine_key, ...own }) => [engine_key, own]));
}

export function splitFacets(text: string): string[] {
  return text === '' ? [] : text.split(',');
}

// Applies a change to the scope's own choices, all of it or (on a refusal) none of it.
export function saveChange(
  ctx: EmulatorContext,
  scope: Scope,
  catalogue: readonly Engine[],
  change: SettingsChange,
): void {
  if (change.nearbyStrangers !== undefined && scope.kind !== 'Nearby') {
    throw fail(400, 'nearby_only', 'Only the nearby settings say whether strangers may resonate.');
  }
  ctx.db.transaction(() => {
    const own = ownScope(ctx, scope);
    const strangers = change.nearbyStrangers;
    ctx.db
      .prepare(
        `INSERT INTO resonance_settings
           (scope_kind, scope_id, threshold, notify_level, nearby_strangers)
         VALUES (?, ?, ?, ?, ?)
         ON CONFLICT (scope_kind, scope_id) DO UPDATE SET threshold = excluded.threshold,
           notify_level = excluded.notify_level, nearby_strangers = excluded.nearby_strangers`,
      )
      .run(
        scope.kind,
        scope.id,
        chosen(change.threshold, own.threshold),
        chosen(change.notifyLevel, own.notify_level),
        strangers === undefined ? own.nearby_strangers : Number(strangers),
      );
    const engines = ownEngines(ctx, scope);
    for (const engineChange of change.engines ?? []) {
      const engine = catalogue.find((known) => known.key === engineChange.key);
      if (!engine) {
        throw fail(404, 'engine_not_found', 'The service offers no such engine.', {
          key: engineChange.key,
        });
      }
      saveEngine(ctx, scope, engine, engines.get(engine.key) ?? NO_ENGINE_CHOICE, engineChange);
    }
  })();
}

function saveEngine(
  ctx: EmulatorContext,
  scope: Scope,
  engine: Engine,
  own: OwnEngine,
  change: EngineChange,
): void {
  if (change.showPath !== undefined && !engine.hasShowPath) {
    throw fail(400, 'show_path_not_offered', 'This engine never shows who links two members.');
  }
  ctx.db
    .prepare(
      `INSERT INTO resonance_engine_settings
         (scope_kind, scope_id, engine_key, state, notify_level, facets, show_path)
       VALUES (?, ?, ?, ?, ?, ?, ?)
       ON CONFLICT (scope_kind, scope_id, engine_key) DO UPDATE SET state = excluded.state,
         notify_level = excluded.notify_level, facets = excluded.facets,
         show_path = excluded.show_path`,
    )
    .run(
      scope.kind,
      scope.id,
      engine.key,
      change.state === 'inherit' ? null : change.state,
      chosen(change.notifyLevel, own.notify_level),
      change.facets === undefined ? own.facets : ownFacets(engine, change.facets),
      change.showPath === undefined ? own.show_path : Number(change.showPath),
    );
}

// Keeps the engine's own order, whatever order they were sent in.
function ownFacets(engine: Engine, text: string): string | null {
  if (text === INHERIT) return null;
  const asked = new Set(splitFacets(text));
  const unknown = [...asked].find((facet) => !engine.facets.includes(facet));
  if (unknown !== undefined) {
    throw fail(400, 'unknown_facet', 'This engine does not ask about that.', { facet: unknown });
  }
  return engine.facets.filter((facet) => asked.has(facet)).join(',');
}

// A change left out keeps the scope's own value; "Inherit" drops it.
function chosen<T>(change: OrInherit<T> | undefined, own: T | null): T | null {
  if (change === undefined) return own;
  return change === INHERIT ? null : (change as T);
}
