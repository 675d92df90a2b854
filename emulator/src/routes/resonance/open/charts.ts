// Two members compared through a birth-chart engine. Each of the three summary values of the
// engine's natal chart is scored by how close the two values stand in their cycle (the same value
// 100, opposite ends 0), and these three scores are the facets friendship, work and chemistry in
// that order; the engine's strength is their mean. The reveal names the pair's values through the
// kinds of the reading texts, each side reading "yours" and "theirs" from where it stands.
import type { Chart } from '../readings/item.ts';
import * as v from '../readings/values.ts';
import type { Match, RevealItem } from './matches.ts';

const FACETS = ['friendship', 'work', 'chemistry'] as const;

const CYCLES: Readonly<Record<string, readonly string[]>> = {
  sign: v.SIGNS,
  animal: v.ANIMALS,
  stem: v.STEMS,
  strength: v.STRENGTHS,
  nakshatra: v.NAKSHATRAS,
  rashi: v.RASHIS,
  hdType: v.HD_TYPES,
  profile: v.PROFILES,
  authority: v.AUTHORITIES,
};

const nameOf = (value: string) => value.slice(value.indexOf(':') + 1);
const categoryOf = (value: string) => value.slice(0, value.indexOf(':'));

// 100 for the same value, falling evenly to 0 at the far side of the cycle.
export function closeness(one: string, other: string): number {
  const cycle = CYCLES[categoryOf(one)] ?? [];
  const i = cycle.indexOf(nameOf(one));
  const j = cycle.indexOf(nameOf(other));
  if (i < 0 || j < 0) return one === other ? 100 : 0;
  const apart = Math.min(Math.abs(i - j), cycle.length - Math.abs(i - j));
  return Math.round(100 * (1 - apart / Math.floor(cycle.length / 2)));
}

function generalArg(chart: Chart, kind: string, arg: string): string | undefined {
  const general = chart.layers.find((layer) => layer.kind === 'general');
  return general?.items.find((item) => item.kind === kind)?.args[arg];
}

// Astrology: the dominant element and modality when both charts share them.
function astrologyPair(mine: Chart, theirs: Chart): RevealItem[] {
  return [
    ['element', 'element'],
    ['modality', 'modality'],
  ].flatMap(([kind, arg]) => {
    const value = generalArg(mine, kind!, arg!);
    return value !== undefined && value === generalArg(theirs, kind!, arg!)
      ? [{ kind: kind!, args: { [arg!]: value } }]
      : [];
  });
}

// Wood feeds fire, fire earth, earth metal, metal water, water wood; each shapes the one after next.
function wuxingCycle(stem: string, other: string): string {
  const element = (value: string) => Math.floor(v.STEMS.indexOf(nameOf(value)) / 2);
  const step = (element(other) - element(stem) + v.WUXING.length) % v.WUXING.length;
  return `wuxingCycle:${['same', 'generates', 'controls', 'controlledBy', 'generatedBy'][step]}`;
}

// The classic patterns of two branches, by their places in the twelve (rat first).
function animalRelation(animal: string, other: string): string | null {
  const i = v.ANIMALS.indexOf(nameOf(animal));
  const j = v.ANIMALS.indexOf(nameOf(other));
  if ((i + j) % 12 === 1) return 'relation:combination';
  if (Math.abs(i - j) === 6) return 'relation:clash';
  if ((i + j) % 12 === 7) return 'relation:harm';
  const punishing = [
    [0, 3],
    [2, 5, 8],
    [1, 7, 10],
  ].some((group) => i !== j && group.includes(i) && group.includes(j));
  return punishing ? 'relation:punishment' : null;
}

function fourPillarsPair(mine: Chart, theirs: Chart): RevealItem[] {
  const [stem, other] = [mine.summary.dayMaster!, theirs.summary.dayMaster!];
  const items: RevealItem[] = [
    { kind: 'pairDayMasters', args: { stem, other, cycle: wuxingCycle(stem, other) } },
  ];
  const relation = animalRelation(mine.summary.year!, theirs.summary.year!);
  if (relation !== null) {
    items.push({
      kind: 'pairYearAnimals',
      args: { animal: mine.summary.year!, other: theirs.summary.year!, relation },
    });
  }
  return items;
}

function jyotishPair(mine: Chart, theirs: Chart): RevealItem[] {
  return [
    { kind: 'moonPair', args: { rashi: mine.summary.moon!, other: theirs.summary.moon! } },
    {
      kind: 'nakshatraPair',
      args: { nakshatra: mine.summary.nakshatra!, other: theirs.summary.nakshatra! },
    },
  ];
}

function humanDesignPair(mine: Chart, theirs: Chart): RevealItem[] {
  const { type, authority, profile } = mine.summary;
  const items: RevealItem[] = [
    type === theirs.summary.type
      ? { kind: 'sharedType', args: { type } }
      : { kind: 'typePair', args: { type, otherType: theirs.summary.type } },
  ];
  if (authority === theirs.summary.authority) {
    items.push({ kind: 'sharedAuthority', args: { authority } });
  }
  items.push({ kind: 'profileHarmony', args: { profile, otherProfile: theirs.summary.profile } });
  return items;
}

interface PairReading {
  pair: (mine: Chart, theirs: Chart) => RevealItem[];
  scored: boolean; // whether the engine's texts have a score line
}

const PAIRS: Readonly<Record<string, PairReading>> = {
  Astrology: { pair: astrologyPair, scored: false },
  FourPillars: { pair: fourPillarsPair, scored: true },
  Jyotish: { pair: jyotishPair, scored: true },
  HumanDesign: { pair: humanDesignPair, scored: true },
};

export function chartMatch(engine: string, low: Chart, high: Chart): Match {
  const scores = Object.keys(low.summary).map((key) =>
    closeness(low.summary[key]!, high.summary[key]!),
  );
  const reading = PAIRS[engine]!;
  const scoreItems = reading.scored
    ? FACETS.map((facet, i) => ({
        kind: 'score',
        args: { facet: `facet:${facet}`, score: String(scores[i]) },
      }))
    : [];
  return {
    key: engine,
    facet: null,
    needer: null,
    strength: Math.round(scores.reduce((a, b) => a + b, 0) / scores.length),
    items: {
      low: [...scoreItems, ...reading.pair(low, high)],
      high: [...scoreItems, ...reading.pair(high, low)],
    },
  };
}
