// The service calls of resonance settings. Reads name the scope in the query as `scope` and `id`
// (no id for the account's own scope); the save names it in the body as `scopeKind` and `scopeId`.
import { apiPath, request, withQuery } from '../../foundation/transport';
import type { Scope } from '../terms/scope';
import {
  toEngineInfos,
  toResonanceSettings,
  toSeparationStats,
  type EngineInfo,
  type ResonanceSettings,
  type SeparationStats,
  type SettingsChange,
} from './records';

const SETTINGS = apiPath`/api/mobile/resonance/settings`;

function scopeQuery(scope: Scope) {
  return {
    scope: scope.scopeKind,
    id: scope.scopeKind === 'Member' ? undefined : scope.scopeId,
  };
}

export async function fetchResonanceSettings(
  token: string,
  scope: Scope,
  signal?: AbortSignal,
): Promise<ResonanceSettings> {
  return toResonanceSettings(
    await request(withQuery(SETTINGS, scopeQuery(scope)), { token, signal }),
  );
}

export async function saveResonanceSettings(
  token: string,
  scope: Scope,
  change: SettingsChange,
): Promise<ResonanceSettings> {
  const answer = await request(SETTINGS, {
    method: 'PUT',
    token,
    body: { ...change, scopeKind: scope.scopeKind, scopeId: scope.scopeId },
  });
  return toResonanceSettings(answer);
}

export async function fetchResonanceEngines(token: string): Promise<EngineInfo[]> {
  return toEngineInfos(await request(apiPath`/api/mobile/resonance/engines`, { token }));
}

export async function fetchSeparationStats(
  token: string,
  scope: Scope,
  signal?: AbortSignal,
): Promise<SeparationStats> {
  const path = withQuery(apiPath`/api/mobile/resonance/separation/stats`, scopeQuery(scope));
  return toSeparationStats(await request(path, { token, signal }));
}
