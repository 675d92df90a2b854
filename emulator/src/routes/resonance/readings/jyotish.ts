// Indian astrology: tara and chandra bala of the day, the tithi, the slow grahas' transits and the
// running dasha, and the natal moon and yogas.
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

const transit = (draw: Draw) => ({
  rashi: draw.value('rashi', v.RASHIS),
  house: draw.value('house', v.HOUSES),
});

export function jyotish(natal: Draw, today: Draw, day: string): Chart {
  const nakshatra = natal.value('nakshatra', v.NAKSHATRAS);
  const moon = natal.value('rashi', v.RASHIS);
  return {
    summary: { nakshatra, moon, lagna: natal.value('rashi', v.RASHIS) },
    layers: [
      layer('today', [
        item(
          'tara',
          { tara: today.value('tara', v.TARAS), nakshatra: today.value('nakshatra', v.NAKSHATRAS) },
          { focus: 'chemistry', weight: today.weight() },
        ),
        item('chandraBala', transit(today), { focus: 'friendship', weight: today.weight() }),
        item('tithi', { tithi: today.value('tithi', v.TITHIS) }, { sky: true }),
      ]),
      layer('week', [
        item('marsTransit', transit(today), { focus: 'work', weight: today.weight() }),
      ]),
      layer('month', [
        item(
          'dasha',
          { maha: natal.value('graha', v.GRAHAS), antar: today.value('graha', v.GRAHAS) },
          { focus: 'family', weight: 2 },
        ),
      ]),
      layer('dates', [
        item('jupiterTransit', transit(today), { date: addDays(day, 12), weight: today.weight() }),
        item('saturnTransit', transit(today), { date: addDays(day, 40), weight: today.weight() }),
        item('rahuKetuTransit', transit(today), { sky: true, date: addDays(day, 26) }),
      ]),
      layer('general', [
        item('natalMoon', { rashi: moon, nakshatra }, { weight: 3 }),
        item('yoga', { yoga: natal.value('yoga', v.YOGAS), graha: natal.value('graha', v.GRAHAS) }),
      ]),
    ],
  };
}
