// Western astrology: transits against the natal planets today, this week and this month, the
// moon's phases coming up, and the natal placements.
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

function transit(today: Draw, tone: 'Soft' | 'Hard' | 'Conjunct', focus: string) {
  const planet = today.pick(v.TRANSITING);
  const aspect =
    tone === 'Conjunct'
      ? 'conjunction'
      : today.pick(tone === 'Soft' ? v.SOFT_ASPECTS : v.HARD_ASPECTS);
  return item(
    `${planet}${tone}`,
    {
      planet: `planet:${planet}`,
      natal: today.value('planet', v.PLANETS),
      aspect: `aspect:${aspect}`,
      house: today.value('house', v.HOUSES),
    },
    { focus, weight: today.weight() },
  );
}

export function astrology(natal: Draw, today: Draw, day: string): Chart {
  const sun = natal.pick(v.SIGNS);
  const house = natal.pick(v.HOUSES);
  return {
    summary: {
      sun: `sign:${sun}`,
      moon: natal.value('sign', v.SIGNS),
      ascendant: natal.value('sign', v.SIGNS),
    },
    layers: [
      layer('today', [
        transit(today, 'Soft', 'chemistry'),
        transit(today, 'Hard', 'work'),
        item(
          'moonPhase',
          { phase: today.value('moonPhase', v.MOON_PHASES), sign: today.value('sign', v.SIGNS) },
          { sky: true },
        ),
      ]),
      layer('week', [
        transit(today, 'Soft', 'friendship'),
        item(
          'ingress',
          { planet: today.value('planet', v.TRANSITING), sign: today.value('sign', v.SIGNS) },
          { sky: true },
        ),
      ]),
      layer('month', [
        transit(today, 'Conjunct', 'family'),
        item(
          'retrogradeBegins',
          { planet: today.value('planet', v.TRANSITING.slice(2)), date: addDays(day, 9) },
          { sky: true },
        ),
      ]),
      layer(
        'dates',
        [3, 10, 17].map((days) =>
          item(
            'moonPhase',
            { phase: today.value('moonPhase', v.MOON_PHASES), sign: today.value('sign', v.SIGNS) },
            { sky: true, date: addDays(day, days) },
          ),
        ),
      ),
      layer('general', [
        item(
          'natalSun',
          {
            sign: `sign:${sun}`,
            trait: `signTrait:${sun}`,
            house: `house:${house}`,
            theme: `houseTheme:${house}`,
          },
          { weight: 3 },
        ),
        item('element', { element: natal.value('element', v.ELEMENTS) }, { weight: 2 }),
        item('modality', { modality: natal.value('modality', v.MODALITIES) }),
      ]),
    ],
  };
}
