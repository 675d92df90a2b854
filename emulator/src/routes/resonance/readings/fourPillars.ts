// Chinese astrology: the pillars of the day and the month against the member's day master, the
// solar terms, and the natal pillars.
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

const pillar = (draw: Draw) => ({
  stem: draw.value('stem', v.STEMS),
  branch: draw.value('branch', v.BRANCHES),
});

export function fourPillars(natal: Draw, today: Draw, day: string): Chart {
  const dayMaster = natal.value('stem', v.STEMS);
  return {
    summary: {
      dayMaster,
      year: natal.value('animal', v.ANIMALS),
      strength: natal.value('strength', v.STRENGTHS),
    },
    layers: [
      layer('today', [
        item(
          'dayPillar',
          { ...pillar(today), tenGod: today.value('tenGod', v.TEN_GODS) },
          { focus: 'work', weight: today.weight() },
        ),
        // A clash with the day's branch is the classic sign for moving about.
        item(
          'dayRelation',
          {
            relation: today.value('relation', v.RELATIONS),
            branch: today.value('branch', v.BRANCHES),
          },
          { focus: 'travel', weight: today.weight() },
        ),
      ]),
      layer('week', [
        item(
          'solarTerm',
          { term: today.value('solarTerm', v.SOLAR_TERMS), date: addDays(day, 5) },
          { sky: true },
        ),
      ]),
      layer('month', [
        item(
          'monthPillar',
          { ...pillar(today), element: today.value('wuxing', v.WUXING) },
          { focus: 'family', weight: today.weight() },
        ),
      ]),
      layer('dates', [
        item(
          'solarTerm',
          { term: today.value('solarTerm', v.SOLAR_TERMS) },
          { sky: true, date: addDays(day, 15) },
        ),
        item(
          'solarTerm',
          { term: today.value('solarTerm', v.SOLAR_TERMS) },
          { sky: true, date: addDays(day, 30) },
        ),
      ]),
      layer('general', [
        item(
          'dayMaster',
          { stem: dayMaster, element: natal.value('wuxing', v.WUXING) },
          { weight: 3 },
        ),
        item('yearPillar', { ...pillar(natal), animal: natal.value('animal', v.ANIMALS) }),
        item('balance', {
          strong: natal.value('wuxing', v.WUXING),
          weak: natal.value('wuxing', v.WUXING),
        }),
      ]),
    ],
  };
}
