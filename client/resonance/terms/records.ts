// The records of the shared term taxonomy and of a scope's term list, as the client uses them:
// the service may leave fields out, so every answer passes through a normaliser that fills them.
import { utcInstantOrNull } from '../../foundation/transport';

export type TermKind = 'Interest' | 'Skill';

// A kind from an address: anything but "Skill" is an interest.
export function termKindOf(value: unknown): TermKind {
  return value === 'Skill' ? 'Skill' : 'Interest';
}

export type Direction = 'Offer' | 'Need' | 'Both';
export const DIRECTIONS: readonly Direction[] = ['Offer', 'Need', 'Both'];
export const MAX_WEIGHT = 5;

export interface TermName {
  id: string;
  locale: string; // a language tag such as "de" or "pt-BR"
  name: string;
  isPrimary: boolean;
}

export interface TermSummary {
  id: string;
  name: string; // in the requested locale
  englishName: string;
  memberCount: number;
  childCount: number;
}

export interface Term {
  id: string;
  kind: TermKind;
  names: TermName[];
  description: { text: string } | null;
  parents: TermSummary[];
  children: TermSummary[];
  memberCount: number;
  lastReviewedUtc: string | null;
}

export interface ScopeTermEntry {
  termId: string;
  name: string;
  englishName: string;
  sharedCount: number;
  inherited: boolean; // comes from a broader scope, e.g. the account's defaults
  ancestors: string[]; // ids of listed terms above this one, at any depth
  direction: Direction; // skills
  weight: number; // interests, 1 to MAX_WEIGHT
}

export interface ScopeTerms {
  resolved: ScopeTermEntry[];
  own: ScopeTermEntry[];
}

export type WriteEntry =
  | { termId: string; mode: 'Add'; direction?: Direction; weight?: number }
  | { termId: string; mode: 'Remove' };

export interface OptimizeResult {
  failed: boolean;
  called: boolean;
  reviewed: number;
  parentsCreated: number;
  linksAdded: number;
  namesAdded: number;
}

// An "Add" for the kind: skills carry a direction, interests a weight. Writing it for a listed
// term changes its direction or weight.
export function addEntry(
  kind: TermKind,
  termId: string,
  level: { direction?: Direction; weight?: number } = {},
): WriteEntry {
  return kind === 'Skill'
    ? { termId, mode: 'Add', direction: level.direction ?? 'Both' }
    : { termId, mode: 'Add', weight: level.weight ?? 1 };
}

// One "Remove" for the term and one for each of the descendants given, for a single write.
export function removeEntries(termId: string, descendantIds: readonly string[] = []): WriteEntry[] {
  return [termId, ...descendantIds].map((id) => ({ termId: id, mode: 'Remove' }));
}

type Raw = Record<string, unknown> | null | undefined;

const text = (value: unknown, fallback = ''): string =>
  typeof value === 'string' ? value : fallback;
const count = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : 0;
const list = (value: unknown): Raw[] => (Array.isArray(value) ? (value as Raw[]) : []);

export function toTermName(raw: Raw): TermName {
  return {
    id: text(raw?.id),
    locale: text(raw?.locale),
    name: text(raw?.name),
    isPrimary: raw?.isPrimary === true,
  };
}

export function toTermSummary(raw: Raw): TermSummary {
  const name = text(raw?.name);
  return {
    id: text(raw?.id),
    name,
    englishName: text(raw?.englishName, name),
    memberCount: count(raw?.memberCount),
    childCount: count(raw?.childCount),
  };
}

export function toTermSummaries(raw: unknown): TermSummary[] {
  return list(raw).map(toTermSummary);
}

export function toTerm(raw: Raw): Term {
  const description = raw?.description as Raw;
  return {
    id: text(raw?.id),
    kind: termKindOf(raw?.kind),
    names: list(raw?.names).map(toTermName),
    description: description ? { text: text(description.text) } : null,
    parents: toTermSummaries(raw?.parents),
    children: toTermSummaries(raw?.children),
    memberCount: count(raw?.memberCount),
    lastReviewedUtc: utcInstantOrNull(text(raw?.lastReviewedUtc)),
  };
}

function toDirection(value: unknown): Direction {
  return DIRECTIONS.includes(value as Direction) ? (value as Direction) : 'Both';
}

function toWeight(value: unknown): number {
  return Number.isInteger(value) && (value as number) >= 1 && (value as number) <= MAX_WEIGHT
    ? (value as number)
    : 1;
}

export function toScopeTermEntry(raw: Raw): ScopeTermEntry {
  const name = text(raw?.name);
  return {
    termId: text(raw?.termId),
    name,
    englishName: text(raw?.englishName, name),
    sharedCount: count(raw?.sharedCount),
    inherited: raw?.inherited === true,
    ancestors: Array.isArray(raw?.ancestors)
      ? raw.ancestors.filter((id): id is string => typeof id === 'string')
      : [],
    direction: toDirection(raw?.direction),
    weight: toWeight(raw?.weight),
  };
}

export function toScopeTerms(raw: Raw): ScopeTerms {
  return {
    resolved: list(raw?.resolved).map(toScopeTermEntry),
    own: list(raw?.own).map(toScopeTermEntry),
  };
}

export function toOptimizeResult(raw: Raw): OptimizeResult {
  return {
    failed: raw?.failed === true,
    called: raw?.called === true,
    reviewed: count(raw?.reviewed),
    parentsCreated: count(raw?.parentsCreated),
    linksAdded: count(raw?.linksAdded),
    namesAdded: count(raw?.namesAdded),
  };
}
