// Chinese astrology: the pillars of the day and the month against the member's day master, the
// solar terms, and the natal pillars.
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

// The parts of a chart follow from each other as they would in a real one: a stem's element is
// fixed by its place in the ten stems, a branch's animal by its place in the twelve.
interface Pillar {
  stem: string;
  branch: string;
  element: string;
  animal: string;
}

function pillar(draw: Draw): Pillar {
  const stem = Math.floor(draw.next() * v.STEMS.length);
  const branch = Math.floor(draw.next() * v.BRANCHES.length);
  return {
    stem: `stem:${v.STEMS[stem]}`,
    branch: `branch:${v.BRANCHES[branch]}`,
    element: `wuxing:${v.WUXING[Math.floor(stem / 2)]}`,
    animal: `animal:${v.ANIMALS[branch]}`,
  };
}

const stemAndBranch = ({ stem, branch }: Pillar) => ({ stem, branch });

function twoElements(draw: Draw) {
  const strong = draw.pick(v.WUXING);
  const weak = draw.pick(v.WUXING.filter((element) => element !== strong));
  return { strong: `wuxing:${strong}`, weak: `wuxing:${weak}` };
}

export function fourPillars(natal: Draw, today: Draw, day: string): Chart {
  const master = pillar(natal);
  const year = pillar(natal);
  const month = pillar(today);
  return {
    summary: {
      dayMaster: master.stem,
      year: year.animal,
      strength: natal.value('strength', v.STRENGTHS),
    },
    layers: [
      layer('today', [
        item(
          'dayPillar',
          { ...stemAndBranch(pillar(today)), tenGod: today.value('tenGod', v.TEN_GODS) },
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
          { ...stemAndBranch(month), element: month.element },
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
        item('dayMaster', { stem: master.stem, element: master.element }, { weight: 3 }),
        item('yearPillar', { ...stemAndBranch(year), animal: year.animal }),
        item('balance', twoElements(natal)),
      ]),
    ],
  };
}
