import { fireEvent, screen, waitFor } from '@testing-library/react';
import { held } from '../../connections/testing';
import { ApiError } from '../../foundation/transport';
import { OpenResonancesScreen } from './OpenResonancesScreen';
import type { ResonancePage } from './records';
import { openAt, resonance } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'me' }),
}));
const api = vi.hoisted(() => ({ fetchResonances: vi.fn() }));
vi.mock('./api', () => api);

const page = (names: string[], nextCursor: string | null = null): ResonancePage => ({
  items: names.map((name) => resonance({ id: `r-${name}`, other: { id: name, nickname: name } })),
  nextCursor,
});
const open = () => openAt('/resonance/open', '/resonance/open', <OpenResonancesScreen />);
// The rows by the resonance each opens.
const rowNames = () =>
  screen
    .queryAllByRole('link')
    .map((link) => link.getAttribute('href')?.replace('/resonance/open/r-', ''));

beforeEach(() => vi.resetAllMocks());

describe('open resonances', () => {
  it('shows who, where and how strong, and opens a resonance', async () => {
    api.fetchResonances.mockResolvedValue({
      items: [
        resonance({ id: 'a/b', strength: 95, contextKind: 'NearbyInCircle' }),
        resonance({
          id: 'r-2',
          other: null,
          contextKind: 'Circle',
          contextName: null,
          strength: 10,
        }),
      ],
      nextCursor: null,
    });
    open();
    expect(await screen.findByText('Climbers · nearby · Perfect')).toBeInTheDocument();
    expect(screen.getByText('Member')).toBeInTheDocument();
    expect(screen.getByText('Faint')).toBeInTheDocument();
    expect(api.fetchResonances).toHaveBeenCalledWith('tok', {});
    fireEvent.click(screen.getByText('Moss'));
    expect(screen.getByTestId('address')).toHaveTextContent('/resonance/open/a%2Fb');
  });

  it('says when nothing is open', async () => {
    api.fetchResonances.mockResolvedValue(page([]));
    open();
    expect(await screen.findByText('Nothing open right now.')).toBeInTheDocument();
  });

  it('shows a first failure in place of the list, a later one under it', async () => {
    api.fetchResonances.mockRejectedValueOnce(new Error('boom'));
    open();
    expect(await screen.findByRole('alert')).toBeInTheDocument();
    expect(screen.queryByRole('list')).toBeNull();

    api.fetchResonances.mockResolvedValueOnce(page(['Ash'], 'c1'));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await screen.findByText('Ash');
    expect(screen.queryByRole('alert')).toBeNull();

    api.fetchResonances.mockRejectedValueOnce(
      new ApiError('client', 'x', { status: 500, serverMessage: 'Try later' }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Show more' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Try later');
    expect(rowNames()).toEqual(['Ash']);
    expect(screen.getByRole('button', { name: 'Show more' })).toBeInTheDocument();
  });

  it('appends the page after the cursor, and Refresh replaces the list', async () => {
    api.fetchResonances
      .mockResolvedValueOnce(page(['Ash', 'Birch'], 'c1'))
      .mockResolvedValueOnce(page(['Birch', 'Cedar']))
      .mockResolvedValueOnce(page(['Dock']));
    open();
    await screen.findByText('Ash');
    fireEvent.click(screen.getByRole('button', { name: 'Show more' }));
    await screen.findByText('Cedar');
    expect(api.fetchResonances).toHaveBeenLastCalledWith('tok', { after: 'c1' });
    expect(rowNames()).toEqual(['Ash', 'Birch', 'Cedar']);
    expect(screen.queryByRole('button', { name: 'Show more' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await waitFor(() => expect(rowNames()).toEqual(['Dock']));
  });

  it('drops a further page asked for before a refresh replaced the list', async () => {
    const more = held<ResonancePage>();
    const fresh = held<ResonancePage>();
    api.fetchResonances
      .mockResolvedValueOnce(page(['Ash'], 'c1'))
      .mockReturnValueOnce(more.promise)
      .mockReturnValueOnce(fresh.promise);
    open();
    await screen.findByText('Ash');
    fireEvent.click(screen.getByRole('button', { name: 'Show more' }));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await waitFor(() => expect(api.fetchResonances).toHaveBeenCalledTimes(3));
    fresh.resolve(page(['Elm'], 'c9'));
    await screen.findByText('Elm');
    more.resolve(page(['Birch']));
    await more.promise;
    await new Promise((settle) => setTimeout(settle, 0));
    expect(rowNames()).toEqual(['Elm']);
    expect(screen.getByRole('button', { name: 'Show more' })).toBeEnabled();
  });
});
