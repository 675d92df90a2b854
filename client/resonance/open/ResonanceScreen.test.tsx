import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { held } from '../../connections/testing';
import { ApiError } from '../../foundation/transport';
import { resonanceAddress } from './addresses';
import type { Resonance } from './records';
import { ResonanceScreen } from './ResonanceScreen';
import { openAt, resonance } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'me' }),
}));
const api = vi.hoisted(() => ({
  fetchResonance: vi.fn(),
  answerResonance: vi.fn(),
  revealResonance: vi.fn(),
}));
vi.mock('./api', () => api);

function show(record: Resonance) {
  api.fetchResonance.mockResolvedValue(record);
  openAt('/resonance/open/:id', resonanceAddress(record.id), <ResonanceScreen id={record.id} />);
}
const button = (name: string) => screen.getByRole('button', { name });
const address = () => screen.getByTestId('address').textContent;
const failure = () => new ApiError('client', 'x', { status: 409, serverMessage: 'Closed already' });

beforeEach(() => vi.resetAllMocks());

describe('a resonance', () => {
  it('shows who, where, how strong and what matched', async () => {
    show(
      resonance({
        strength: 75,
        engines: [
          { key: 'Skills', direction: 'mine', facet: null },
          { key: 'Skills', direction: 'theirs', facet: 'Work' },
          { key: 'Interests', facet: 'Friendship' },
          { key: 'Tarot' },
        ],
      }),
    );
    expect(await screen.findByText('You resonate')).toBeInTheDocument();
    expect(screen.getByText('Moss')).toBeInTheDocument();
    expect(screen.getByText('Climbers')).toBeInTheDocument();
    expect(screen.getByText('Resonance: 75 · Strong')).toBeInTheDocument();
    expect(screen.getAllByRole('listitem').map((chip) => chip.textContent)).toEqual([
      'Skills · you need what they offer',
      'Skills · they need what you offer · Work',
      'Interests · Friendship',
      'Tarot',
    ]);
    expect(api.fetchResonance).toHaveBeenCalledWith('tok', 'r-1');
  });

  it('shows the load failure in place of the resonance', async () => {
    api.fetchResonance.mockRejectedValue(failure());
    openAt('/resonance/open/:id', '/resonance/open/r-1', <ResonanceScreen id="r-1" />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Closed already');
    expect(screen.queryByText('You resonate')).toBeNull();
  });

  const fern = { id: 'id-fern', nickname: 'Fern' };
  const wren = { id: 'id-wren', nickname: 'Wren' };
  it.each([
    { case: 'one identity', identities: [fern], presses: [], ids: [], all: false },
    { case: 'nothing chosen', identities: [fern, wren], presses: [], ids: [], all: false },
    {
      case: 'two identities, then all',
      identities: [fern, wren],
      presses: ['Fern', 'Wren', 'All my identities'],
      ids: [],
      all: true,
    },
    {
      case: 'all, then an identity',
      identities: [fern, wren],
      presses: ['All my identities', 'Wren'],
      ids: ['id-wren'],
      all: false,
    },
    {
      case: 'all pressed twice',
      identities: [fern, wren],
      presses: ['All my identities', 'All my identities'],
      ids: [],
      all: false,
    },
    {
      case: 'an identity pressed twice',
      identities: [fern, wren],
      presses: ['Fern', 'Wren', 'Fern'],
      ids: ['id-wren'],
      all: false,
    },
  ])('answers yes as chosen: $case', async ({ identities, presses, ids, all }) => {
    show(resonance({ myIdentities: identities }));
    await screen.findByText('You resonate');
    if (identities.length < 2) {
      expect(screen.queryByText('Answer as')).toBeNull();
    } else {
      const chips = within(screen.getByRole('group', { name: 'Answer as' }));
      for (const name of presses) fireEvent.click(chips.getByRole('button', { name }));
      const pressed = ['id-fern', 'id-wren', 'all'].filter(
        (_, index) => chips.getAllByRole('button')[index]!.getAttribute('aria-pressed') === 'true',
      );
      expect(pressed).toEqual(all ? ['all'] : ids);
    }
    api.answerResonance.mockReturnValue(new Promise(() => {}));
    fireEvent.click(button('Yes, connect'));
    expect(api.answerResonance).toHaveBeenCalledWith('tok', 'r-1', {
      yes: true,
      identityIds: ids,
      allIdentities: all,
    });
  });

  it('answers no without identities', async () => {
    show(resonance());
    fireEvent.click(await screen.findByRole('button', { name: 'No' }));
    expect(api.answerResonance).toHaveBeenCalledWith('tok', 'r-1', { yes: false });
  });

  const yes = 'Yes, connect';
  const seeWhy = 'See why you resonate';
  const bothOrNeither = 'You will both see the same thing, or neither of you will.';
  it.each([
    {
      case: 'open, unanswered',
      fields: {},
      lines: ['Moss is asked the same. Nothing happens unless you both say yes.'],
      buttons: [yes, 'No'],
    },
    {
      case: 'open, said yes',
      fields: { myAnswer: 'Yes' },
      lines: ['You said yes. Nothing happens unless Moss does too.'],
      buttons: [],
    },
    {
      case: 'open, said no',
      fields: { myAnswer: 'No' },
      lines: ['This resonance is no longer open.'],
      buttons: [],
    },
    {
      case: 'connected and revealed',
      fields: { state: 'Connected', connectionId: 'c-1', revealed: true, myAnswer: 'Yes' },
      lines: ['You are connected.'],
      buttons: ['Open the connection', seeWhy],
    },
    {
      case: 'connected, asked by me',
      fields: { state: 'Connected', revealedByMe: true },
      lines: ['You are connected.', 'Waiting for Moss.'],
      buttons: [],
    },
    {
      case: 'connected, asked by neither',
      fields: { state: 'Connected', connectionId: 'c-1' },
      lines: ['You are connected.', bothOrNeither],
      buttons: ['Open the connection', seeWhy],
    },
    {
      case: 'expired',
      fields: { state: 'Expired' },
      lines: ['This resonance is no longer open.'],
      buttons: [],
    },
  ])('offers what fits where it stands: $case', async ({ fields, lines, buttons }) => {
    show(resonance(fields));
    await screen.findByText('You resonate');
    const shown = screen.getAllByRole('paragraph').map((line) => line.textContent);
    expect(shown.slice(-lines.length)).toEqual(lines);
    const actions = screen.queryAllByRole('button').slice(1); // after Back
    expect(actions.map((each) => each.textContent)).toEqual(buttons);
  });

  it('runs one answer at a time and shows where the answer leaves the resonance', async () => {
    const answering = held<Resonance>();
    api.answerResonance.mockReturnValue(answering.promise);
    show(resonance());
    fireEvent.click(await screen.findByRole('button', { name: yes }));
    expect(button('No')).toBeDisabled();
    fireEvent.click(button('No'));
    expect(api.answerResonance).toHaveBeenCalledTimes(1);
    answering.resolve(resonance({ myAnswer: 'Yes', myIdentities: [] }));
    expect(
      await screen.findByText('You said yes. Nothing happens unless Moss does too.'),
    ).toBeInTheDocument();
  });

  it('keeps the resonance and shows an answer failure under the answers', async () => {
    api.answerResonance.mockRejectedValue(failure());
    show(resonance());
    fireEvent.click(await screen.findByRole('button', { name: 'No' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Closed already');
    expect(button(yes)).toBeEnabled();
  });

  it('asks to see why, and waits for the other or shows the failure', async () => {
    const connected = resonance({ state: 'Connected' });
    api.revealResonance.mockRejectedValueOnce(failure());
    show(connected);
    fireEvent.click(await screen.findByRole('button', { name: seeWhy }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Closed already');
    expect(screen.getByText(bothOrNeither)).toBeInTheDocument();

    api.revealResonance.mockResolvedValueOnce(
      resonance({ state: 'Connected', revealedByMe: true }),
    );
    fireEvent.click(button(seeWhy));
    expect(await screen.findByText('Waiting for Moss.')).toBeInTheDocument();
    expect(api.revealResonance).toHaveBeenLastCalledWith('tok', 'r-1');
  });

  it('opens the reveal once both asked', async () => {
    show(resonance({ id: 'r/9', state: 'Connected', revealed: true, connectionId: 'c-1' }));
    fireEvent.click(await screen.findByRole('button', { name: seeWhy }));
    await waitFor(() => expect(address()).toBe('/resonance/reveal/r%2F9'));
  });
});
