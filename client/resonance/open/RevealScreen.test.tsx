import { screen, within } from '@testing-library/react';
import { ApiError } from '../../foundation/transport';
import { englishTexts } from '../readings/testing';
import { toTerm } from '../terms/records';
import { revealAddress } from './addresses';
import type { Resonance } from './records';
import { RevealScreen } from './RevealScreen';
import { openAt, resonance } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'me' }),
}));
const api = vi.hoisted(() => ({ fetchResonance: vi.fn() }));
vi.mock('./api', () => api);
const termApi = vi.hoisted(() => ({ fetchTerm: vi.fn() }));
vi.mock('../terms/api', () => termApi);
vi.mock('../readings/readingTables', () => ({ useReadingTexts: () => englishTexts }));

function show(record: Resonance) {
  api.fetchResonance.mockResolvedValue(record);
  openAt('/resonance/reveal/:id', revealAddress(record.id), <RevealScreen id={record.id} />);
}
const card = (name: string) => within(screen.getByRole('region', { name }));
const lines = (name: string) =>
  card(name)
    .getAllByRole('paragraph')
    .map((line) => line.textContent);
const term = (id: string, names: { locale: string; name: string; isPrimary?: boolean }[]) =>
  toTerm({ id, names });

beforeEach(() => vi.resetAllMocks());

describe('why you resonate', () => {
  it('names shared terms once each, reads chart items, and falls back', async () => {
    termApi.fetchTerm.mockImplementation(async (_token: string, id: string) => {
      if (id === 'climb') {
        return term(id, [
          { locale: 'fr', name: 'Escalade' },
          { locale: 'de', name: 'Klettern', isPrimary: true },
        ]);
      }
      if (id === 'hike') return term(id, [{ locale: 'en', name: 'Hiking' }]);
      throw new ApiError('client', 'x', { status: 404 });
    });
    show(
      resonance({
        revealed: true,
        strength: 96,
        reveal: [
          {
            engine: 'Interests',
            facet: 'Friendship',
            items: [
              { kind: 'term', args: { termId: 'climb', name: 'climbing' } },
              { kind: 'term', args: { id: 'hike', name: 'hike' } },
              { kind: 'term', args: { termId: 'climb' } },
              { kind: 'term', args: { termId: 'gone', name: 'Bouldering' } },
              { kind: 'term', args: { termId: 'gone2' } },
            ],
          },
          {
            Engine: 'Astrology',
            Items: [{ Kind: 'natalSun', Args: { sign: 'sign:leo', house: 'house:10' } }],
          },
          { engine: 'Music', items: [] },
        ],
      }),
    );
    expect(await screen.findByText('Why you resonate')).toBeInTheDocument();
    expect(screen.getByText('Moss · Climbers · Perfect')).toBeInTheDocument();
    expect(await card('Interests · Friendship').findByText('Hiking')).toBeInTheDocument();
    expect(lines('Interests · Friendship')).toEqual([
      'Klettern',
      'Hiking',
      'Klettern',
      'Bouldering',
      'a shared term',
    ]);
    expect(termApi.fetchTerm.mock.calls.map(([, id]) => id as string).sort()).toEqual([
      'climb',
      'gone',
      'gone2',
      'hike',
    ]);
    expect(termApi.fetchTerm).toHaveBeenCalledWith('tok', 'climb', 'en');
    expect(card('Western Astrology').getByText('Sun in Leo, 10th house.')).toBeInTheDocument();
    expect(lines('Western Astrology')).toEqual(['Your Sun is in Leo.']);
    expect(lines('Music')).toEqual(['Nothing to show for this one.']);
  });

  it.each([
    [
      'not revealed yet',
      { revealed: false, reveal: [{ engine: 'Interests', items: [] }] },
      'You will both see the same thing, or neither of you will.',
    ],
    ['revealed with nothing', { revealed: true, reveal: [] }, 'Nothing to show for this one.'],
  ])('says so when %s', async (_, fields, expected) => {
    show(resonance(fields));
    expect(await screen.findByText(expected)).toBeInTheDocument();
    expect(screen.queryByRole('region')).toBeNull();
  });

  it('lists earlier resonances, each opening its reveal or its resonance', async () => {
    show(
      resonance({
        revealed: true,
        history: [
          resonance({
            id: 'old-1',
            revealed: true,
            strength: 50,
            computedUtc: '2026-01-05T10:00:00',
          }),
          resonance({ id: 'old/2', contextKind: 'Nearby', strength: 20 }),
        ],
      }),
    );
    const earlier = within(await screen.findByRole('region', { name: 'Earlier' }));
    const rows = earlier.getAllByRole('link');
    expect(rows.map((row) => row.textContent)).toEqual([
      'Jan 5, 2026 · ClimbersSolid',
      'Mar 4, 2027 · nearbyFaint',
    ]);
    expect(rows.map((row) => row.getAttribute('href'))).toEqual([
      '/resonance/reveal/old-1',
      '/resonance/open/old%2F2',
    ]);
  });

  it('shows the load failure in place of the reveal', async () => {
    api.fetchResonance.mockRejectedValue(
      new ApiError('client', 'x', { status: 404, serverMessage: 'Not yours' }),
    );
    openAt('/resonance/reveal/:id', '/resonance/reveal/r-1', <RevealScreen id="r-1" />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Not yours');
  });
});
