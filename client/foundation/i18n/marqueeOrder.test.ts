import { LOCALES, type Locale } from './locales';
import { marqueeOrder } from './marqueeOrder';

function seeded(seed: number) {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

const base = (code: string) => code.split('-')[0];

describe('marqueeOrder', () => {
  const cases: [Locale, Locale][] = [
    ['en', 'en'],
    ['de', 'fr'],
    ['pt-BR', 'ar'],
    ['zh-Hant', 'zh-Hant'],
  ];

  it.each(cases)(
    'with device %s and %s in use it holds every rule over many shuffles',
    (device, current) => {
      for (let seed = 1; seed <= 200; seed++) {
        const order = marqueeOrder(device, current, seeded(seed));
        expect(order[0]).toBe(device);
        if (current !== device) {
          const afterSibling = base(order[1]!) === base(device) ? 2 : 1;
          expect(order[afterSibling]).toBe(current);
        }
        expect(new Set(order)).toEqual(new Set(LOCALES));

        const firstPlace = (code: string) => order.indexOf(code as Locale);
        for (const [a, b] of [
          ['pt-BR', 'pt-PT'],
          ['zh-Hans', 'zh-Hant'],
        ]) {
          const apart = Math.abs(firstPlace(a!) - firstPlace(b!));
          expect(apart, `${a} and ${b} in ${order.join(' ')}`).toBe(1);
        }

        // The device's language in every run of seven, unless siblings stand where it would go.
        for (let i = 0; i + 7 <= order.length; i++) {
          const run = order.slice(i, i + 7);
          if (run.includes(device)) continue;
          const hasSiblingPair = run.some((code, k) => k > 0 && base(code) === base(run[k - 1]!));
          expect(hasSiblingPair, run.join(' ')).toBe(true);
        }
      }
    },
  );

  it('puts sw and ha right after the languages already placed', () => {
    const order = marqueeOrder('en', 'en', seeded(3));
    expect(new Set(order.slice(1, 3))).toEqual(new Set(['sw', 'ha']));
  });
});
