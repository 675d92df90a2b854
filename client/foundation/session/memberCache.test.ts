import { createMemberCache } from './memberCache';

const cache = createMemberCache<{ id: string }>('things');

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe('createMemberCache', () => {
  it('gives back what was saved for the same player under "ks." and the name', () => {
    vi.spyOn(Date, 'now').mockReturnValue(1_700_000_000_000);
    cache.save('p1', [{ id: 'a' }, { id: 'b' }]);
    expect(JSON.parse(localStorage.getItem('ks.things')!)).toEqual({
      playerId: 'p1',
      savedAt: 1_700_000_000_000,
      items: [{ id: 'a' }, { id: 'b' }],
    });
    expect(cache.load('p1')).toEqual([{ id: 'a' }, { id: 'b' }]);
  });

  it('gives nothing for another player, and a save replaces the former player', () => {
    cache.save('p1', [{ id: 'a' }]);
    expect(cache.load('p2')).toBeNull();
    cache.save('p2', []);
    expect([cache.load('p1'), cache.load('p2')]).toEqual([null, []]);
  });

  it.each([
    ['nothing stored', null],
    ['text that is not JSON', '{"playerId":"p1","items":['],
    ['JSON without items', '{"playerId":"p1"}'],
    ['items that are not a list', '{"playerId":"p1","items":{"id":"a"}}'],
    ['a bare value', '42'],
  ])('reads %s as no copy', (_, text) => {
    if (text !== null) localStorage.setItem('ks.things', text);
    expect(cache.load('p1')).toBeNull();
  });

  it('reads a refused storage as no copy and drops a refused save', () => {
    const refuse = () => {
      throw new DOMException('refused', 'SecurityError');
    };
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(refuse);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(refuse);
    expect(() => cache.save('p1', [{ id: 'a' }])).not.toThrow();
    expect(cache.load('p1')).toBeNull();
  });
});
