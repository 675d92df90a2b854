import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { ApiError } from '../foundation/transport';
import type { Identity } from '../resonance/identity/identityRecord';
import { ConnectionScreen } from './ConnectionScreen';
import { ConnectionSettingsScreen } from './ConnectionSettingsScreen';
import type { ConnectionsValue } from './ConnectionsProvider';
import { ConnectionsTabScreen } from './ConnectionsTabScreen';
import { IdentityHistoryScreen } from './IdentityHistoryScreen';
import { PresentedIdentityScreen } from './PresentedIdentityScreen';
import { normalizePresented, normalizeSettings } from './records';
import { normalizeResonance } from '../resonance/open/records';
import { connection, held, openScreen, providerValue } from './testing';

vi.mock('../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'me' }),
}));
const fern = { id: 'id-9', name: 'Fern', imageUrl: null } as Identity;
const identity = vi.hoisted(() => ({ identities: [] as Identity[] }));
vi.mock('../resonance/identity/IdentityProvider', () => ({
  useOptionalIdentity: () => ({ selected: fern, identities: identity.identities }),
}));
const provider = vi.hoisted(() => ({ value: null as unknown }));
const presence = vi.hoisted(() => ({
  enabledIdentity: null as Identity | null,
  enable: vi.fn(async () => true),
}));
vi.mock('../nearby/PresenceProvider', () => ({ usePresence: () => presence }));
vi.mock('./ConnectionsProvider', () => ({ useConnections: () => provider.value }));
const api = vi.hoisted(() => ({
  sendConnectionReport: vi.fn(),
  fetchConnectionSettings: vi.fn(),
  setConnectionSettings: vi.fn(),
  setConnectionSharing: vi.fn(),
  fetchPresentedIdentities: vi.fn(),
  choosePresentedIdentity: vi.fn(),
}));
vi.mock('./api', async (original) => ({ ...(await original<typeof import('./api')>()), ...api }));
const resonanceApi = vi.hoisted(() => ({ compareConnection: vi.fn() }));
vi.mock('../resonance/open/api', () => resonanceApi);

function provide(fields: Partial<ConnectionsValue> = {}) {
  const value = providerValue(fields);
  provider.value = value;
  return value;
}

beforeEach(() => {
  vi.resetAllMocks();
  identity.identities = [fern];
  presence.enabledIdentity = null;
});

describe('the connections tab', () => {
  const items = [
    connection({ id: 'acc', other: { id: 'p-a', nickname: 'Ash' } }),
    connection({ id: 'w1', status: 'Pending', other: { id: 'p-b', nickname: 'Birch' } }),
    connection({ id: 'out', status: 'Pending', initiatedByMe: true, other: { id: 'p-c' } }),
    connection({ id: 'them', status: 'Blocked', other: { id: 'p-d', nickname: 'Dock' } }),
    connection({ id: 'w2', status: 'Pending', other: { id: 'p-e', nickname: 'Elm' } }),
  ];
  const headings = () => screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent);
  const rowOf = (name: string) => screen.getByRole('group', { name });

  it('groups the list, leaving out a connection blocked only by the other side', () => {
    provide({ items });
    openScreen(<ConnectionsTabScreen />);
    expect(headings()).toEqual(['Meet by code', 'Waiting for you', 'Sent', 'Connected']);
    expect(screen.queryByText('Dock')).toBeNull();
    expect(screen.getByText('Member')).toBeInTheDocument();
    expect(screen.getByText('Sent on Mar 4, 2027. Waiting for them.')).toBeInTheDocument();
  });

  it('answers each request in its own row, with a spinner in that row only', async () => {
    const accepting = held<never>();
    const value = provide({ items, accept: vi.fn(() => accepting.promise) });
    openScreen(<ConnectionsTabScreen />);
    fireEvent.click(within(rowOf('Birch')).getByRole('button', { name: 'Accept' }));
    expect(value.accept).toHaveBeenCalledWith('w1');
    expect(within(rowOf('Birch')).getByTestId('spinner')).toBeInTheDocument();
    expect(within(rowOf('Birch')).queryByRole('button')).toBeNull();
    fireEvent.click(within(rowOf('Elm')).getByRole('button', { name: 'Decline' }));
    expect(value.remove).toHaveBeenCalledWith('w2');
    accepting.reject(new ApiError('client', 'x', { status: 409, serverMessage: 'Already gone' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Already gone');
    expect(within(rowOf('Birch')).getByRole('button', { name: 'Accept' })).toBeEnabled();
  });

  it('says why nothing can be sent while the identity has not reached the service', () => {
    provide({ items, canWrite: false });
    openScreen(<ConnectionsTabScreen />);
    expect(screen.getByRole('button', { name: 'Show my code' })).toBeDisabled();
    expect(within(rowOf('Birch')).getByRole('button', { name: 'Accept' })).toBeDisabled();
    expect(
      screen.getByText('Your identity has not reached us yet. Requests wait until it has.'),
    ).toBeInTheDocument();
  });

  it.each([
    ['errors.network', null],
    ['errors.server', 'Something went wrong on our side. Please try again in a moment.'],
    ['No such list', 'No such list'],
  ])('shows the list error %s as %s', (error, line) => {
    provide({ error });
    openScreen(<ConnectionsTabScreen />);
    if (line) expect(screen.getByRole('alert')).toHaveTextContent(line);
    else expect(screen.queryByRole('alert')).toBeNull();
    expect(
      screen.getByText('Nobody here yet. That changes the moment you share your link.'),
    ).toBeInTheDocument();
  });

  it('refreshes silently on each visit and visibly from the header', async () => {
    const value = provide({ hasMore: true });
    openScreen(<ConnectionsTabScreen />);
    await waitFor(() => expect(value.refresh).toHaveBeenCalledWith(true));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(value.refresh).toHaveBeenLastCalledWith(false);
    fireEvent.click(screen.getByRole('button', { name: 'Show more' }));
    expect(value.loadMore).toHaveBeenCalled();
  });
});

describe('the connection screen', () => {
  const open = (id: string) => openScreen(<ConnectionScreen id={id} />, `/connection/x`);

  it('opens a chat and the conversations with an accepted connection', async () => {
    provide({ items: [connection()] });
    open('c-1');
    fireEvent.click(screen.getByRole('button', { name: 'Chat' }));
    expect(screen.getByTestId('address')).toHaveTextContent(
      '/talk/conversation?kind=Connection&id=c-1&mode=Text',
    );
  });

  it('compares an accepted connection until both asked, then opens why they resonate', async () => {
    provide({ items: [connection()] });
    resonanceApi.compareConnection
      .mockResolvedValueOnce(normalizeResonance({ id: 'cmp/1', state: 'Connected' }))
      .mockRejectedValueOnce(new ApiError('client', 'x', { status: 409, serverMessage: 'Not yet' }))
      .mockResolvedValueOnce(normalizeResonance({ id: 'cmp/1', revealed: true }));
    open('c-1');
    fireEvent.click(screen.getByRole('button', { name: 'See how you resonate' }));
    expect(await screen.findByText('Waiting.')).toBeInTheDocument();
    expect(resonanceApi.compareConnection).toHaveBeenCalledWith('tok', 'c-1');
    fireEvent.click(screen.getByRole('button', { name: 'Check again' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Not yet');
    fireEvent.click(screen.getByRole('button', { name: 'Check again' }));
    await waitFor(() =>
      expect(screen.getByTestId('address')).toHaveTextContent('/resonance/reveal/cmp%2F1'),
    );
    // The answer stays with the screen: it leads to the reveal from now on.
    expect(screen.queryByRole('button', { name: 'Check again' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'See why you resonate' }));
    expect(resonanceApi.compareConnection).toHaveBeenCalledTimes(3);
  });

  it('offers no comparison before the connection is accepted', () => {
    provide({ items: [connection({ status: 'Pending' })] });
    open('c-1');
    expect(screen.queryByRole('button', { name: 'See how you resonate' })).toBeNull();
  });

  it('removes and goes back, or shows the failure above the actions', async () => {
    const value = provide({
      items: [connection({ status: 'Pending', initiatedByMe: true })],
      remove: vi.fn().mockRejectedValueOnce(new ApiError('server', 'x', { status: 500 })),
    });
    open('c-1');
    fireEvent.click(screen.getByRole('button', { name: 'Withdraw' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Something went wrong on our side');
    fireEvent.click(screen.getByRole('button', { name: 'Withdraw' }));
    await waitFor(() => expect(screen.getByTestId('address')).toHaveTextContent(/^\/connections$/));
    expect(value.remove).toHaveBeenCalledTimes(2);
  });

  describe('block and report', () => {
    async function blockAndReport(fields: Record<string, unknown>) {
      const value = provide({ items: [connection(fields)] });
      api.sendConnectionReport.mockResolvedValue({ id: '9f3a2b7c-1111' });
      open('c-1');
      fireEvent.click(screen.getByRole('button', { name: 'Block' }));
      const sheet = screen.getByRole('dialog', { name: 'Block Moss?' });
      fireEvent.click(within(sheet).getByRole('button', { name: 'Block and report' }));
      return { value, sheet: await screen.findByRole('dialog', { name: 'Report Moss' }) };
    }

    it('blocks first, then sends the report and gives its reference', async () => {
      const { value, sheet } = await blockAndReport({});
      expect(value.block).toHaveBeenCalledWith('c-1');
      const send = within(sheet).getByRole('button', { name: 'Send report' });
      expect(send).toBeDisabled();
      fireEvent.click(within(sheet).getByRole('radio', { name: 'Hate speech' }));
      fireEvent.change(within(sheet).getByLabelText('Anything else we should know (optional)'), {
        target: { value: 'he keeps writing' },
      });
      fireEvent.click(
        within(sheet).getByRole('checkbox', {
          name: /This is a report of potentially criminal behaviour/,
        }),
      );
      fireEvent.click(send);
      expect(
        await screen.findByText(
          'Your report has been received and will be reviewed. Reference: 9F3A2B7C.',
        ),
      ).toBeInTheDocument();
      expect(api.sendConnectionReport).toHaveBeenCalledWith('tok', {
        connectionId: 'c-1',
        reporterIdentityId: 'id-9',
        reason: 'HateSpeech',
        details: 'he keeps writing',
        potentiallyCriminal: true,
        locale: 'en',
      });
      fireEvent.click(screen.getByRole('button', { name: 'Done' }));
      expect(screen.queryByRole('dialog')).toBeNull();
      fireEvent.click(screen.getByRole('button', { name: 'Block' }));
      expect(screen.getByRole('dialog', { name: 'Block Moss?' })).toBeInTheDocument();
    });

    it('goes straight to the report for a connection already blocked', async () => {
      const { value } = await blockAndReport({ status: 'Blocked', blockedByMe: true });
      expect(value.block).not.toHaveBeenCalled();
    });

    it('stays on the block step with the error when blocking fails', async () => {
      provide({
        items: [connection()],
        block: vi.fn().mockRejectedValue(new ApiError('client', 'x', { code: 'gone' })),
      });
      open('c-1');
      fireEvent.click(screen.getByRole('button', { name: 'Block' }));
      const sheet = screen.getByRole('dialog', { name: 'Block Moss?' });
      fireEvent.click(within(sheet).getByRole('button', { name: 'Block' }));
      expect(await within(sheet).findByRole('alert')).toHaveTextContent(
        'Something went wrong. Please try again. (gone)',
      );
      fireEvent.keyDown(sheet, { key: 'Escape' });
      expect(screen.queryByRole('dialog')).toBeNull();
    });
  });
});

describe('connection settings', () => {
  beforeEach(() => {
    api.fetchConnectionSettings.mockResolvedValue(normalizeSettings({ messages: 'Quietly' }));
  });

  const choices = (row: string) => screen.findByRole('radiogroup', { name: row });

  async function choose(row: string, level: string) {
    const radio = within(await choices(row)).getByRole('radio', { name: level });
    // The answer of a save that is not held back arrives within the press.
    await act(async () => fireEvent.click(radio));
  }

  it('saves one row at a time and shows a failure under its row', async () => {
    const saving = held<never>();
    api.setConnectionSettings.mockReturnValueOnce(saving.promise);
    provide();
    openScreen(<ConnectionSettingsScreen id="c-1" />);
    await choose('Chat messages', 'System');
    const rowOf = (name: string) => screen.getByRole('radiogroup', { name }).parentElement!;
    expect(rowOf('Chat messages')).toHaveAttribute('aria-busy', 'true');
    expect(rowOf('Calls')).not.toHaveAttribute('aria-busy');
    await choose('Calls', 'Off');
    expect(api.setConnectionSettings).toHaveBeenCalledTimes(1);
    expect(api.setConnectionSettings).toHaveBeenCalledWith('tok', 'c-1', 'messages', 'Immediately');
    saving.reject(new ApiError('client', 'x', { serverMessage: 'Not now' }));
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent('Not now');
    expect(rowOf('Chat messages').parentElement).toContainElement(alert);
    expect(rowOf('Calls').parentElement).not.toContainElement(alert);
  });

  it('sends the location level as the selected identity, and the any-identity switch with it', async () => {
    identity.identities = [fern, { ...fern, id: 'id-10', name: 'Reed' }];
    api.setConnectionSharing
      .mockResolvedValueOnce({ location: 'Approximate', locationAnyIdentity: false })
      .mockResolvedValueOnce({ location: 'Approximate', locationAnyIdentity: true });
    provide({
      load: vi.fn(async () => connection({ sharing: { location: 'None' } })),
    });
    openScreen(<ConnectionSettingsScreen id="c-1" />);
    await choices('Your location');
    expect(screen.queryByRole('switch')).toBeNull();
    await choose('Your location', 'Rough area');
    expect(api.setConnectionSharing).toHaveBeenLastCalledWith('tok', 'c-1', {
      identityId: 'id-9',
      location: 'Approximate',
    });
    const anyIdentity = await screen.findByRole('switch', {
      name: 'Whichever identity I am using',
    });
    fireEvent.click(anyIdentity);
    expect(api.setConnectionSharing).toHaveBeenLastCalledWith('tok', 'c-1', {
      identityId: 'id-9',
      location: 'Approximate',
      locationAnyIdentity: true,
    });
    await waitFor(() => expect(anyIdentity).toBeChecked());
  });

  it.each([
    ['None', 'Rough area', null, ['id-9']],
    ['Approximate', 'Exact', null, ['id-9']],
    ['Approximate', 'Off', null, []],
    ['None', 'Exact', { ...fern, id: 'id-10' }, []],
  ])(
    'from %s, choosing %s with presence on for %o switches presence on for %o',
    async (from, level, enabled, switchedOn) => {
      presence.enabledIdentity = enabled;
      api.setConnectionSharing.mockResolvedValue({ location: from, locationAnyIdentity: false });
      provide({ load: vi.fn(async () => connection({ sharing: { location: from } })) });
      openScreen(<ConnectionSettingsScreen id="c-1" />);
      await choose('Your location', level);
      expect(api.setConnectionSharing).toHaveBeenCalled();
      expect(presence.enable.mock.calls).toEqual(switchedOn.map((id) => [id]));
    },
  );

  it('shows only the error when either load fails', async () => {
    api.fetchConnectionSettings.mockRejectedValue(new ApiError('server', 'x', { status: 503 }));
    provide();
    openScreen(<ConnectionSettingsScreen id="c-1" />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Something went wrong on our side');
    expect(screen.queryByRole('radiogroup', { name: 'Calls' })).toBeNull();
  });
});

describe('how you see them', () => {
  const presented = normalizePresented({
    mode: 'Theirs',
    chosen: null,
    options: [
      { identity: { id: 'o-1', nickname: 'Moss' }, isTheirDefault: true },
      { identity: { id: 'o-2', nickname: 'Reed' }, circles: [{ circleName: 'Dune' }] },
    ],
  });

  it('sends the pressed choice, busy and failing in that row alone', async () => {
    const choosing = held<never>();
    api.fetchPresentedIdentities.mockResolvedValue(presented);
    api.choosePresentedIdentity.mockReturnValueOnce(choosing.promise);
    provide();
    openScreen(<PresentedIdentityScreen id="c-1" />);
    expect(await screen.findByText('They go by this in Dune')).toBeInTheDocument();
    const radios = screen.getAllByRole('radio');
    expect(radios.map((radio) => radio.getAttribute('aria-checked'))).toEqual([
      'true',
      'false',
      'false',
      'false',
      'false',
    ]);
    fireEvent.click(radios[3]!);
    expect(api.choosePresentedIdentity).toHaveBeenCalledWith('tok', 'c-1', 'o-2', 'BetweenUs');
    expect(radios.filter((radio) => radio.getAttribute('aria-busy'))).toEqual([radios[3]]);
    choosing.reject(new ApiError('client', 'x', { serverMessage: 'Try later' }));
    const alert = await screen.findByRole('alert');
    expect(radios[3]!.parentElement).toContainElement(alert);
    expect(radios[4]!.parentElement).not.toContainElement(alert);
  });
});

describe('an address id no connection can have', () => {
  it.each(['..', 'a/b'])('shows the load error on every connection screen for %j', async (id) => {
    const real = await vi.importActual<typeof import('./api')>('./api');
    api.fetchConnectionSettings.mockImplementation(real.fetchConnectionSettings);
    api.fetchPresentedIdentities.mockImplementation(real.fetchPresentedIdentities);
    provide({ load: vi.fn((each: string) => real.fetchConnection('tok', each)) });
    const screens = [
      ConnectionScreen,
      ConnectionSettingsScreen,
      IdentityHistoryScreen,
      PresentedIdentityScreen,
    ];
    for (const Screen of screens) {
      const { unmount } = openScreen(<Screen id={id} />);
      expect(await screen.findByRole('alert')).toHaveTextContent('Something went wrong.');
      unmount();
    }
  });
});
