import { normalizeReading } from './records';
import { shapeReading, type ShapedLayer } from './shape';

type RawItem = Record<string, unknown> & { kind: string };

// Each layer's groups and general items, by item kind.
function shaped(layers: { kind: string; items: RawItem[] }[]) {
  return shapeReading(normalizeReading({ layers })).map((layer: ShapedLayer) => ({
    kind: layer.kind,
    groups: layer.groups.map((group) => [group.focus, ...group.items.map((item) => item.kind)]),
    general: layer.general.map((item) => item.kind),
  }));
}

const today = (items: RawItem[]) => [{ kind: 'today', items }];

describe('shapeReading', () => {
  it.each<[string, { kind: string; items: RawItem[] }[], ReturnType<typeof shaped>]>([
    [
      'the heavier item first on the same day',
      today([
        { kind: 'light', weight: 1, date: '2026-05-01' },
        { kind: 'heavy', weight: 2, date: '2026-05-01' },
      ]),
      [{ kind: 'today', groups: [[null, 'heavy', 'light']], general: [] }],
    ],
    [
      'the earlier date first at equal weight',
      today([
        { kind: 'later', date: '2026-05-09' },
        { kind: 'sooner', date: '2026-05-02' },
      ]),
      [{ kind: 'today', groups: [[null, 'sooner', 'later']], general: [] }],
    ],
    [
      'an undated item before dated ones',
      today([{ kind: 'dated', date: '2026-01-01' }, { kind: 'undated' }]),
      [{ kind: 'today', groups: [[null, 'undated', 'dated']], general: [] }],
    ],
    [
      'a weight that is not a number counted as 1',
      today([
        { kind: 'half', weight: 0.5 },
        { kind: 'nan', weight: NaN },
        { kind: 'double', weight: 2 },
      ]),
      [{ kind: 'today', groups: [[null, 'double', 'nan', 'half']], general: [] }],
    ],
    [
      'focus groups after the one without heading, in their order, general items apart',
      today([
        { kind: 'w', focus: 'work' },
        { kind: 'sky', focus: 'family', individual: false },
        { kind: 'travel', focus: 'travel' },
        { kind: 'f', focus: 'family' },
        { kind: 'none' },
        { kind: 'c', focus: 'chemistry' },
      ]),
      [
        {
          kind: 'today',
          groups: [
            [null, 'travel', 'none'],
            ['family', 'f'],
            ['work', 'w'],
            ['chemistry', 'c'],
          ],
          general: ['sky'],
        },
      ],
    ],
    [
      'only focus groups that have items, and general items sorted too',
      today([
        { kind: 'fr', focus: 'friendship' },
        { kind: 'sky1', individual: false, weight: 1 },
        { kind: 'sky3', individual: false, weight: 3 },
      ]),
      [{ kind: 'today', groups: [['friendship', 'fr']], general: ['sky3', 'sky1'] }],
    ],
    [
      'layers of one kind merged, in display order, empty ones dropped',
      [
        { kind: 'general', items: [{ kind: 'natal' }] },
        { kind: 'week', items: [{ kind: 'w1', weight: 1 }] },
        { kind: 'today', items: [] },
        { kind: 'week', items: [{ kind: 'w2', weight: 5 }] },
      ],
      [
        { kind: 'week', groups: [[null, 'w2', 'w1']], general: [] },
        { kind: 'general', groups: [[null, 'natal']], general: [] },
      ],
    ],
    [
      'a layer without kind taken as general',
      [{ items: [{ kind: 'natal' }] } as unknown as { kind: string; items: RawItem[] }],
      [{ kind: 'general', groups: [[null, 'natal']], general: [] }],
    ],
    [
      'nothing when only unknown layer kinds hold items',
      [
        { kind: 'year', items: [{ kind: 'a' }] },
        { kind: 'Today', items: [{ kind: 'b' }] },
      ],
      [],
    ],
  ])('%s', (_name, layers, expected) => {
    expect(shaped(layers)).toEqual(expected);
  });
});
