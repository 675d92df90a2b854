import { mergeAnswered, normalizeResonance } from './records';

describe('a resonance record', () => {
  it('fills what is missing, and reads instants without a zone as UTC', () => {
    const record = normalizeResonance({
      id: 'r1',
      computedUtc: '2026-12-01T10:00:00',
      expiresUtc: '2026-12-08T10:00:00+02:00',
      myAnswer: 'Maybe',
      strength: 140,
    });
    expect(record).toMatchObject({
      engines: null,
      reveal: null,
      history: [],
      myIdentities: [],
      myAnswer: null,
      revealed: false,
      strength: 100,
      other: null,
      computedUtc: '2026-12-01T10:00:00Z',
      expiresUtc: '2026-12-08T10:00:00+02:00',
    });
  });

  it('reads reveal entries and items in either case, and history as records', () => {
    const record = normalizeResonance({
      engines: [
        { key: 'Skills', direction: 'mine', facet: 'work' },
        { key: 'Jyotish', direction: 'up' },
      ],
      reveal: [
        { Engine: 'Skills', Direction: 'low', Items: [{ Kind: 'term', Args: { termId: 't1' } }] },
        { engine: 'Jyotish', items: [{ args: ['not', 'an', 'object'] }] },
      ],
      history: [{ id: 'old', computedUtc: '2025-01-01T00:00:00' }],
    });
    expect(record.engines).toEqual([
      { key: 'Skills', direction: 'mine', facet: 'work' },
      { key: 'Jyotish', direction: null, facet: null },
    ]);
    expect(record.reveal).toEqual([
      {
        engine: 'Skills',
        facet: null,
        direction: 'low',
        items: [{ kind: 'term', args: { termId: 't1' } }],
      },
      { engine: 'Jyotish', facet: null, direction: null, items: [{ kind: 'unknown', args: {} }] },
    ]);
    expect(record.history[0]).toMatchObject({ id: 'old', computedUtc: '2025-01-01T00:00:00Z' });
  });

  it('keeps the history and identities it had when an answer leaves them out', () => {
    const before = normalizeResonance({
      id: 'r1',
      history: [{ id: 'old' }],
      myIdentities: [{ id: 'i1', nickname: 'Wren' }],
    });
    const bare = normalizeResonance({ id: 'r1', state: 'Connected' });
    expect(mergeAnswered(before, bare)).toMatchObject({
      state: 'Connected',
      history: [{ id: 'old' }],
      myIdentities: [{ id: 'i1' }],
    });
    const full = normalizeResonance({
      id: 'r1',
      history: [{ id: 'new' }],
      myIdentities: [{ id: 'i2' }],
    });
    expect(mergeAnswered(before, full)).toMatchObject({
      history: [{ id: 'new' }],
      myIdentities: [{ id: 'i2' }],
    });
  });
});
