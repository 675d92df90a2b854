// Human Design: the gates the planets activate today and the channels they complete, gates coming
// up, and the design itself (type, authority, profile, definition, cross, open centers).
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

const gateEntered = (draw: Draw) => ({
  planet: draw.value('planet', v.TRANSITING),
  gate: draw.value('gate', v.GATES),
});

export function humanDesign(natal: Draw, today: Draw, day: string): Chart {
  const type = natal.value('hdType', v.HD_TYPES);
  const profile = natal.value('profile', v.PROFILES);
  const authority = natal.value('authority', v.AUTHORITIES);
  return {
    summary: { type, profile, authority },
    layers: [
      layer('today', [
        item('gateEntered', gateEntered(today), { focus: 'friendship', weight: today.weight() }),
        item(
          'channelCompleted',
          {
            channel: today.value('channel', v.CHANNELS),
            planet: today.value('planet', v.TRANSITING),
          },
          { focus: 'chemistry', weight: today.weight() },
        ),
      ]),
      layer('week', [item('gateEntered', gateEntered(today), { sky: true })]),
      layer('dates', [
        item('gateEntered', gateEntered(today), { sky: true, date: addDays(day, 4) }),
        item('gateEntered', gateEntered(today), { sky: true, date: addDays(day, 11) }),
      ]),
      layer('general', [
        item('type', { type }, { weight: 3 }),
        item('authority', { authority }, { weight: 2 }),
        item('profile', { profile }),
        item('definition', { definition: natal.value('definition', v.DEFINITIONS) }),
        item('incarnationCross', {
          cross: natal.value('cross', v.CROSSES),
          gate: natal.value('gate', v.GATES),
        }),
        item('openCenter', { center: natal.value('center', v.CENTERS) }, { focus: 'work' }),
      ]),
    ],
  };
}
