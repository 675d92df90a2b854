// Human Design: the gates the planets activate today and the channels they complete, gates coming
// up, and the design itself (type, authority, profile, definition, cross, open centers).
import { addDays, type Draw } from './draw.ts';
import { item, layer, type Chart } from './item.ts';
import * as v from './values.ts';

const gateEntered = (draw: Draw) => ({
  planet: draw.value('planet', v.TRANSITING),
  gate: draw.value('gate', v.GATES),
});

// What a design of each type can have, so the fixture never reads a Reflector with sacral
// authority or a Generator with an open sacral center.
const DESIGNS: Readonly<Record<string, { authorities: string[]; open: string[] }>> = {
  manifestor: {
    authorities: ['emotional', 'splenic', 'ego'],
    open: ['head', 'ajna', 'g', 'sacral', 'spleen', 'root'],
  },
  generator: {
    authorities: ['emotional', 'sacral'],
    open: ['head', 'ajna', 'throat', 'g', 'heart', 'spleen', 'root'],
  },
  manifestingGenerator: {
    authorities: ['emotional', 'sacral'],
    open: ['head', 'ajna', 'g', 'heart', 'spleen', 'root'],
  },
  projector: {
    authorities: ['emotional', 'splenic', 'ego', 'selfProjected', 'mental'],
    open: ['head', 'ajna', 'heart', 'sacral', 'spleen', 'root'],
  },
  reflector: { authorities: ['lunar'], open: v.CENTERS },
};

function design(draw: Draw) {
  const type = draw.pick(v.HD_TYPES);
  const { authorities, open } = DESIGNS[type]!;
  const definition =
    type === 'reflector' ? 'none' : draw.pick(v.DEFINITIONS.filter((d) => d !== 'none'));
  return {
    type: `hdType:${type}`,
    authority: `authority:${draw.pick(authorities)}`,
    definition: `definition:${definition}`,
    openCenter: `center:${draw.pick(open)}`,
  };
}

export function humanDesign(natal: Draw, today: Draw, day: string): Chart {
  const { type, authority, definition, openCenter } = design(natal);
  const profile = natal.value('profile', v.PROFILES);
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
        item('definition', { definition }),
        item('incarnationCross', {
          cross: natal.value('cross', v.CROSSES),
          gate: natal.value('gate', v.GATES),
        }),
        item('openCenter', { center: openCenter }, { focus: 'work' }),
      ]),
    ],
  };
}
