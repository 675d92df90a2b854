// An open resonance as the service sends it, seen from the member: who, where, how strong, which
// engines matched, what each side answered, and — once both asked — why.
import { utcInstantOrNull } from '../../foundation/transport';
import {
  booleanOr,
  eitherCase,
  identityRefOrNull,
  list,
  oneOf,
  rawOrNull,
  text,
  textOrNull,
  type IdentityRef,
  type Raw,
} from '../../foundation/transport/serviceFields';

// Notification kinds that lead to a resonance screen when they carry a resonance id.
export const RESONANCE_KINDS = [
  'ResonanceFound',
  'ResonanceConnected',
  'ResonanceRevealed',
] as const;
export type ResonanceKind = (typeof RESONANCE_KINDS)[number];
// The notification kind that opens the local resonate screen.
export const RESONATED_LOCALLY = 'ResonatedLocally';

export type SkillDirection = 'mine' | 'theirs'; // mine: I need what they offer
export type RevealSide = 'low' | 'high';
export type Answer = 'Yes' | 'No';

export interface MatchedEngine {
  key: string;
  direction: SkillDirection | null;
  facet: string | null;
}

export interface RevealItem {
  kind: string;
  args: Readonly<Record<string, unknown>>; // taken as sent; the lines turn values into text
}

export interface RevealEntry {
  engine: string;
  facet: string | null;
  direction: RevealSide | null;
  items: RevealItem[];
}

export interface Resonance {
  id: string;
  other: IdentityRef | null;
  otherPlayerId: string;
  contextKind: string;
  contextName: string | null;
  strength: number;
  engines: MatchedEngine[] | null;
  state: string; // "Open", "Connected", anything else is closed
  myAnswer: Answer | null;
  connectionId: string | null;
  revealed: boolean;
  revealedByMe: boolean;
  reveal: RevealEntry[] | null;
  history: Resonance[];
  myIdentities: IdentityRef[];
  computedUtc: string | null;
  expiresUtc: string | null;
}

export interface ResonancePage {
  items: Resonance[];
  nextCursor: string | null;
}

const SKILL_DIRECTIONS: readonly SkillDirection[] = ['mine', 'theirs'];
const REVEAL_SIDES: readonly RevealSide[] = ['low', 'high'];
const ANSWERS: readonly Answer[] = ['Yes', 'No'];

function strengthOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value)
    ? Math.min(100, Math.max(0, value))
    : 0;
}

function normalizeEngine(raw: Raw): MatchedEngine {
  return {
    key: text(raw.key),
    direction: oneOf(SKILL_DIRECTIONS, raw.direction),
    facet: textOrNull(raw.facet),
  };
}

function normalizeRevealItem(raw: Raw): RevealItem {
  return {
    kind: text(eitherCase(raw, 'kind')) || 'unknown',
    args: rawOrNull(eitherCase(raw, 'args')) ?? {},
  };
}

function normalizeRevealEntry(raw: Raw): RevealEntry {
  return {
    engine: text(eitherCase(raw, 'engine')),
    facet: textOrNull(eitherCase(raw, 'facet')),
    direction: oneOf(REVEAL_SIDES, eitherCase(raw, 'direction')),
    items: list(eitherCase(raw, 'items')).map(normalizeRevealItem),
  };
}

const listOrNull = <T>(value: unknown, each: (raw: Raw) => T): T[] | null =>
  Array.isArray(value) ? list(value).map(each) : null;

export function normalizeResonance(value: unknown): Resonance {
  const raw = rawOrNull(value) ?? {};
  return {
    id: text(raw.id),
    other: identityRefOrNull(raw.other),
    otherPlayerId: text(raw.otherPlayerId),
    contextKind: text(raw.contextKind),
    contextName: textOrNull(raw.contextName),
    strength: strengthOf(raw.strength),
    engines: listOrNull(raw.engines, normalizeEngine),
    state: text(raw.state),
    myAnswer: oneOf(ANSWERS, raw.myAnswer),
    connectionId: textOrNull(raw.connectionId),
    revealed: booleanOr(raw.revealed, false),
    revealedByMe: booleanOr(raw.revealedByMe, false),
    reveal: listOrNull(raw.reveal, normalizeRevealEntry),
    history: list(raw.history).map(normalizeResonance),
    myIdentities: list(raw.myIdentities)
      .map(identityRefOrNull)
      .filter((identity): identity is IdentityRef => identity !== null),
    computedUtc: utcInstantOrNull(textOrNull(raw.computedUtc)),
    expiresUtc: utcInstantOrNull(textOrNull(raw.expiresUtc)),
  };
}

export function normalizeResonancePage(value: unknown): ResonancePage {
  const raw = rawOrNull(value) ?? {};
  return {
    items: list(raw.items).map(normalizeResonance),
    nextCursor: textOrNull(raw.nextCursor),
  };
}

// An answer to an action may come without the pair's history and my identities; the screen keeps
// the ones it had rather than losing them.
export function mergeAnswered(previous: Resonance, answered: Resonance): Resonance {
  return {
    ...answered,
    history: answered.history.length ? answered.history : previous.history,
    myIdentities: answered.myIdentities.length ? answered.myIdentities : previous.myIdentities,
  };
}

export const isOpen = (resonance: Resonance) => resonance.state === 'Open';
export const isConnected = (resonance: Resonance) => resonance.state === 'Connected';
