// The engine rows of the resonance tab and the circle screen: which rows there are, in which
// order, and the status each one shows.
import type { Translate } from '../../foundation/i18n/translate';
import { facetName, missingInputText } from './labels';
import {
  facetsOnOf,
  isBirthChartEngine,
  type EngineSettings,
  type ResonanceSettings,
} from './records';

export type StatusTone = 'plain' | 'secondary' | 'highlighted';

export interface EngineStatus {
  text: string;
  tone: StatusTone;
}

const highlightedWhen = (on: boolean): StatusTone => (on ? 'highlighted' : 'plain');

function onOffWord(engine: EngineSettings, inherit: string | null, t: Translate): string {
  if (engine.state === 'inherit' && inherit) return t(inherit);
  return t(engine.on ? 'app.resonance.on' : 'app.resonance.off');
}

function facetsText(engine: EngineSettings, t: Translate): string {
  const on = facetsOnOf(engine);
  return on.length ? on.map((facet) => facetName(facet, t)).join(', ') : t('app.resonance.nothing');
}

// `inherit` is the scope's inherit label key (`inheritKey`), null for the account's defaults.
export function engineStatus(
  engine: EngineSettings,
  counts: Pick<ResonanceSettings, 'skillCount' | 'interestCount'>,
  inherit: string | null,
  t: Translate,
): EngineStatus {
  if (!engine.isImplemented) return { text: t('app.resonance.notAvailable'), tone: 'secondary' };
  if (engine.inputs.length === 0) return { text: '', tone: 'plain' };
  if (!engine.isSetUp) {
    return { text: missingInputText(engine.inputs, engine.key, t), tone: 'highlighted' };
  }
  if (engine.on && (engine.key === 'Skills' || engine.key === 'Interests')) {
    const count = engine.key === 'Skills' ? counts.skillCount : counts.interestCount;
    return { text: t('app.resonance.editCount', { count }), tone: 'highlighted' };
  }
  const word = onOffWord(engine, inherit, t);
  const text = engine.on && engine.facets.length ? `${word} · ${facetsText(engine, t)}` : word;
  return { text, tone: highlightedWhen(engine.on) };
}

export type SummaryRow =
  { kind: 'engine'; engine: EngineSettings } | { kind: 'birthChart'; engines: EngineSettings[] };

export function splitBirthChart(engines: readonly EngineSettings[]): {
  others: EngineSettings[];
  birthChart: EngineSettings[];
} {
  return {
    others: engines.filter((engine) => !isBirthChartEngine(engine)),
    birthChart: engines.filter(isBirthChartEngine),
  };
}

// One row per engine in the service's order, with the birth-chart engines folded into one row
// just before "Contacts" or just after "Interests", whichever comes first, else last.
export function summaryRows(engines: readonly EngineSettings[]): SummaryRow[] {
  const { others, birthChart } = splitBirthChart(engines);
  const rows: SummaryRow[] = others.map((engine) => ({ kind: 'engine', engine }));
  if (birthChart.length === 0) return rows;
  const anchor = others.findIndex(({ key }) => key === 'Contacts' || key === 'Interests');
  const at = anchor < 0 ? rows.length : others[anchor]!.key === 'Contacts' ? anchor : anchor + 1;
  rows.splice(at, 0, { kind: 'birthChart', engines: birthChart });
  return rows;
}

// "From your birth chart" row's count: "1 engine", "{{count}} engines".
export function engineCountText(count: number, t: Translate): string {
  return count === 1
    ? t('app.resonance.engineCountOne')
    : t('app.resonance.engineCount', { count });
}

// The open resonances badge shows at most two digits.
export function openBadgeText(openCount: number): string {
  return String(Math.min(openCount, 99));
}
