// What resonance settings read as: engine, facet, threshold and notify labels, the inherit choice
// of a scope, and what an engine still needs.
import type { Translate } from '../../foundation/i18n/translate';
import type { ScopeKind } from '../terms/scope';
import type { EngineInput, NotifyLevel, Threshold } from './records';

// The translation key of a scope's "Inherit" choice; the account's defaults inherit from nothing.
export function inheritKey(scopeKind: ScopeKind): string | null {
  if (scopeKind === 'Member') return null;
  return scopeKind === 'Identity' ? 'app.resonance.inherit' : 'app.resonance.inheritIdentity';
}

const ENGINE_LABELS = new Map([
  ['Skills', 'skills'],
  ['Interests', 'interests'],
  ['Separation', 'separation'],
  ['Contacts', 'contacts'],
  ['Music', 'music'],
  ['Astrology', 'astrology'],
  ['HumanDesign', 'humanDesign'],
  ['FourPillars', 'fourPillars'],
  ['Jyotish', 'jyotish'],
]);

const FACET_LABELS = new Map([
  ['Friendship', 'friendship'],
  ['Work', 'work'],
  ['Chemistry', 'chemistry'],
]);

// Engines and facets the service adds later show as their key.
export function engineName(key: string, t: Translate): string {
  const label = ENGINE_LABELS.get(key);
  return label ? t(`app.resonance.engines.${label}`) : key;
}

export function facetName(key: string, t: Translate): string {
  const label = FACET_LABELS.get(key);
  return label ? t(`app.resonance.facets.${label}`) : key;
}

export function thresholdLabel(threshold: Threshold, t: Translate): string {
  return t(`app.resonance.thresholds.${threshold.toLowerCase()}`);
}

export function notifyLabel(level: NotifyLevel, t: Translate): string {
  return t(`app.resonance.notify.${level.toLowerCase()}`);
}

const MISSING_INPUT = new Map<string, string>([
  ['skills', 'addSkills'],
  ['interests', 'addInterests'],
  ['birthChart', 'addBirthChart'],
  ['phone', 'verifyNumber'],
  ['email', 'verifyEmail'],
  ['contacts', 'verifyNumber'],
  ['music', 'connectSource'],
] satisfies [EngineInput, string][]);

// What to do before an engine can run: the text of its first input that has one. The interests
// engine's terms are interests; any other engine's terms are skills.
export function missingInputText(
  inputs: readonly string[],
  engineKey: string,
  t: Translate,
): string {
  for (const input of inputs) {
    const named = input === 'terms' ? (engineKey === 'Interests' ? 'interests' : 'skills') : input;
    const text = MISSING_INPUT.get(named);
    if (text) return t(`app.resonance.missing.${text}`);
  }
  return t('app.resonance.missing.setUpFirst');
}
