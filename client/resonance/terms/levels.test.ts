import { descendantsOf, levelOf } from './levels';
import { toScopeTermEntry } from './records';

const entry = (termId: string, ...ancestors: string[]) =>
  toScopeTermEntry({ termId, name: termId, ancestors });
const ids = (entries: { termId: string }[]) => entries.map((e) => e.termId);

describe('levelOf', () => {
  // music > electronic > psytrance, all listed; dance listed under both music and sport;
  // climbing > (bouldering, not listed) > highball.
  const list = [
    entry('music'),
    entry('electronic', 'music'),
    entry('psytrance', 'music', 'electronic'),
    entry('sport'),
    entry('dance', 'music', 'sport'),
    entry('climbing'),
    entry('highball', 'climbing'),
  ];

  it.each([
    [undefined, ['music', 'sport', 'climbing']],
    ['music', ['electronic', 'dance']],
    ['electronic', ['psytrance']],
    ['sport', ['dance']],
    ['climbing', ['highball']],
    ['psytrance', []],
  ])('under %s shows %j', (parent, expected) => {
    expect(ids(levelOf(list, parent))).toEqual(expected);
  });

  it('leaves a term out of a level when another listed term under the parent stands above it', () => {
    const nested = [entry('a'), entry('b', 'a'), entry('x', 'a', 'b')];
    expect(ids(levelOf(nested, 'a'))).toEqual(['b']);
  });
});

describe('descendantsOf', () => {
  it('takes every depth', () => {
    const list = [entry('a'), entry('b', 'a'), entry('c', 'a', 'b'), entry('d')];
    expect(ids(descendantsOf(list, 'a'))).toEqual(['b', 'c']);
  });
});
