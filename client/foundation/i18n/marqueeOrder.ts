import { LOCALE_NAMES, type Locale } from './locales';
import { shuffled } from '../shuffle';

const baseOf = (code: string) => code.split('-')[0];
const siblings = (a: string | undefined, b: string | undefined) =>
  a !== undefined && b !== undefined && a !== b && baseOf(a) === baseOf(b);

const GROUPS: readonly (readonly Locale[])[] = [
  ['sw', 'ha'],
  ['ar', 'ur', 'hi', 'bn', 'th', 'ja', 'ko', 'zh-Hans', 'zh-Hant', 'ru', 'el'],
];

/**
 * The language picker's order: the device's language and the one in use first, then the groups in
 * random order, siblings (pt-BR and pt-PT, zh-Hans and zh-Hant) kept together, and the device's
 * language repeated after every sixth entry so it is never far away.
 */
export function marqueeOrder(
  device: Locale,
  current: Locale,
  random: () => number = Math.random,
): Locale[] {
  const placed: Locale[] = [device];
  if (current !== device) placed.push(current);
  const rest = Object.keys(LOCALE_NAMES) as Locale[];
  for (const group of [...GROUPS, rest]) {
    placed.push(
      ...shuffled(
        group.filter((code) => !placed.includes(code)),
        random,
      ),
    );
  }

  const together: Locale[] = [];
  for (const code of placed) {
    if (together.includes(code)) continue;
    together.push(
      code,
      ...placed.filter((other) => !together.includes(other) && siblings(code, other)),
    );
  }

  const out: Locale[] = [];
  together.forEach((code, index) => {
    out.push(code);
    const next = together[index + 1];
    const isSixth = (index + 1) % 6 === 0;
    if (!isSixth || next === undefined) return;
    if (code === device || next === device || siblings(code, next)) return;
    out.push(device);
  });
  return out;
}
