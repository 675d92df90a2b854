import {
  appendAndSelect,
  dropIdentity,
  patchIdentity,
  replaceList,
  selectKnown,
} from './identityChanges';
import { EMPTY_STATE, fromServer, makeIdentity, type IdentityState } from './identityRecord';

const identity = (id: string, isDefault = false) =>
  fromServer({ id, nickname: id.toUpperCase(), isDefault }, 1);

const state = (
  ids: string[],
  selectedId: string | null,
  defaults: string[] = [],
): IdentityState => ({
  ...EMPTY_STATE,
  identities: ids.map((id) => identity(id, defaults.includes(id))),
  selectedId,
});

describe('identity changes', () => {
  it.each([
    ['keeps a selection still on the service', ['a', 'b'], 'b', [], 'b'],
    ['moves a lost selection to the default', ['a', 'b'], 'gone', ['b'], 'b'],
    ['moves a lost selection to the first without a default', ['a', 'b'], 'gone', [], 'a'],
  ])('a sync %s', (_name, ids, selected, defaults, expected) => {
    const next = replaceList(state(ids, null, defaults).identities)(state([], selected));
    expect(next.selectedId).toBe(expected);
  });

  it.each([
    ['the selected one, to the default', ['a', 'b', 'c'], 'a', ['c'], 'a', 'c'],
    ['the selected one, to the first without a default', ['a', 'b', 'c'], 'a', [], 'a', 'b'],
    ['the last one, to none', ['a'], 'a', [], 'a', null],
    ['another one, keeping the selection', ['a', 'b'], 'a', [], 'b', 'a'],
  ])('deleting %s', (_name, ids, selected, defaults, removed, expected) => {
    expect(dropIdentity(removed)(state(ids, selected, defaults)).selectedId).toBe(expected);
  });

  it('applies a late rename to the list a sync brought meanwhile', () => {
    const beforeSync = state(['a'], 'a');
    const afterSync = replaceList([identity('a'), identity('b')])(beforeSync);
    const renamed = patchIdentity('a', { name: 'Renamed' })(afterSync);
    expect(renamed.identities.map((i) => i.name)).toEqual(['Renamed', 'B']);
  });

  it('appends a created identity once and selects it', () => {
    const next = appendAndSelect(identity('b'))(appendAndSelect(identity('b'))(state(['a'], 'a')));
    expect(next.identities.map((i) => i.id)).toEqual(['a', 'b']);
    expect(next.selectedId).toBe('b');
  });

  it('ignores selecting an identity that is not in the list', () => {
    const before = state(['a'], 'a');
    expect(selectKnown('zzz')(before)).toBe(before);
  });

  it('makes local ids of full length from the cryptographic source', () => {
    const spy = vi.spyOn(crypto, 'getRandomValues');
    const ids = new Set(Array.from({ length: 50 }, () => makeIdentity(' Wren ').id));
    expect(spy).toHaveBeenCalled();
    for (const id of ids) expect(id).toMatch(/^local-[0-9a-z]{8}$/);
    expect(ids.size).toBe(50);
    expect(makeIdentity(' Wren ')).toMatchObject({ name: 'Wren', isDefault: true, imageUrl: null });
  });
});
