// The member settings as this device mirrors them, and the rules for reconciling the mirror with
// the service's copy: a change made here wins until the service holds one as new or newer.
import { utcInstantOrNull } from '../transport/utcInstant';
import { readLocalJson, writeLocal } from './localStore';
import { StorageKeys } from './storageKeys';

export interface MemberSettings {
  mirrorLocalVideo: boolean;
  openWithWelcomeScreen: boolean;
}

export type MemberSettingName = keyof MemberSettings;

const SETTING_NAMES: readonly MemberSettingName[] = ['mirrorLocalVideo', 'openWithWelcomeScreen'];

export const MEMBER_SETTINGS_FALLBACK: MemberSettings = {
  mirrorLocalVideo: true,
  openWithWelcomeScreen: true,
};

export interface SettingsMirror {
  playerId: string;
  settings: MemberSettings;
  chosen: MemberSettingName[]; // changed here, not yet confirmed by the service
  updatedAt: number;
}

export interface ServiceSettings {
  settings: MemberSettings;
  updatedAt: number | null;
}

export function readMirror(): SettingsMirror | null {
  const stored = readLocalJson(StorageKeys.memberSettings) as Partial<SettingsMirror> | null;
  if (typeof stored !== 'object' || stored === null) return null;
  const { playerId, settings, chosen, updatedAt } = stored;
  const valid =
    typeof playerId === 'string' &&
    playerId !== '' &&
    typeof updatedAt === 'number' &&
    Number.isFinite(updatedAt) &&
    typeof settings?.mirrorLocalVideo === 'boolean' &&
    typeof settings.openWithWelcomeScreen === 'boolean';
  if (!valid) return null;
  return {
    playerId,
    updatedAt,
    settings: {
      mirrorLocalVideo: settings.mirrorLocalVideo,
      openWithWelcomeScreen: settings.openWithWelcomeScreen,
    },
    chosen: SETTING_NAMES.filter((name) => Array.isArray(chosen) && chosen.includes(name)),
  };
}

export function writeMirror(mirror: SettingsMirror): void {
  writeLocal(StorageKeys.memberSettings, JSON.stringify(mirror));
}

// The answer of GET or PUT: a missing or non-boolean value counts as its default, a missing or
// unreadable time as none.
export function readServiceSettings(answer: unknown): ServiceSettings {
  const fields = (typeof answer === 'object' && answer !== null ? answer : {}) as Record<
    string,
    unknown
  >;
  const flag = (name: MemberSettingName) =>
    typeof fields[name] === 'boolean' ? fields[name] : MEMBER_SETTINGS_FALLBACK[name];
  const instant = utcInstantOrNull(
    typeof fields.updatedUtc === 'string' ? fields.updatedUtc : null,
  );
  const updatedAt = instant === null ? NaN : Date.parse(instant);
  return {
    settings: {
      mirrorLocalVideo: flag('mirrorLocalVideo'),
      openWithWelcomeScreen: flag('openWithWelcomeScreen'),
    },
    updatedAt: Number.isFinite(updatedAt) ? updatedAt : null,
  };
}

export function changedMirror(
  playerId: string,
  current: MemberSettings,
  previous: SettingsMirror | null,
  name: MemberSettingName,
  value: boolean,
  now = Date.now(),
): SettingsMirror {
  const chosen = new Set(previous?.playerId === playerId ? previous.chosen : []);
  chosen.add(name);
  return {
    playerId,
    settings: { ...current, [name]: value },
    chosen: SETTING_NAMES.filter((n) => chosen.has(n)),
    updatedAt: now,
  };
}

// The service confirmed these settings: nothing is left to send.
export function confirmedMirror(
  playerId: string,
  service: ServiceSettings,
  fallbackTime: number,
): SettingsMirror {
  return {
    playerId,
    settings: service.settings,
    chosen: [],
    updatedAt: service.updatedAt ?? fallbackTime,
  };
}

export type StartPlan =
  { kind: 'take' } | { kind: 'send'; change: Partial<MemberSettings> } | { kind: 'show' };

// What to do with the service's copy at a signed-in start, given the mirror of the same player.
export function planAtStart(mirror: SettingsMirror | null, service: ServiceSettings): StartPlan {
  if (service.updatedAt !== null && (!mirror || service.updatedAt >= mirror.updatedAt)) {
    return { kind: 'take' };
  }
  if (mirror && mirror.chosen.length > 0) {
    const change: Partial<MemberSettings> = {};
    for (const name of mirror.chosen) change[name] = mirror.settings[name];
    return { kind: 'send', change };
  }
  return { kind: 'show' };
}
