// Indian astrology: tara and chandra bala of the day, the tithi, the slow grahas' transits and the
// running dasha, and the natal moon and yogas.
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

const transit = (draw: Draw) => ({
  rashi: draw.value('rashi', v.RASHIS),
  house: draw.value('house', v.HOUSES),
});

// The grahas that form each yoga, in the order of YOGAS.
const YOGA_GRAHAS = ['guru', 'budha', 'mangala', 'guru', 'shukra'];

// A nakshatra spans a quarter of a rashi more than two: its quarter (pada) fixes the rashi the
// Moon stands in. The day's tara counts the day's nakshatra from the birth one, in nines.
function moonAt(draw: Draw) {
  const nakshatra = Math.floor(draw.next() * v.NAKSHATRAS.length);
  const pada = Math.floor(draw.next() * 4);
  return { nakshatra, rashi: Math.floor((nakshatra * 4 + pada) / 9) };
}

function yoga(draw: Draw) {
  const index = Math.floor(draw.next() * v.YOGAS.length);
  return { yoga: `yoga:${v.YOGAS[index]}`, graha: `graha:${YOGA_GRAHAS[index]}` };
}

export function jyotish(natal: Draw, today: Draw, day: string): Chart {
  const birth = moonAt(natal);
  const nakshatra = `nakshatra:${v.NAKSHATRAS[birth.nakshatra]}`;
  const moon = `rashi:${v.RASHIS[birth.rashi]}`;
  const todaysStar = moonAt(today).nakshatra;
  const tara = v.TARAS[(todaysStar - birth.nakshatra + v.NAKSHATRAS.length) % 9];
  return {
    summary: { nakshatra, moon, lagna: natal.value('rashi', v.RASHIS) },
    layers: [
      layer('today', [
        item(
          'tara',
          { tara: `tara:${tara}`, nakshatra: `nakshatra:${v.NAKSHATRAS[todaysStar]}` },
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
        // About the member: it names the house of their chart the nodes move through.
        item('rahuKetuTransit', transit(today), { date: addDays(day, 26) }),
      ]),
      layer('general', [
        item('natalMoon', { rashi: moon, nakshatra }, { weight: 3 }),
        item('yoga', yoga(natal)),
      ]),
    ],
  };
}
