import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { held, openScreen } from '../connections/testing';
import { ApiError } from '../foundation/transport';
import { fromServer, makeIdentity } from '../resonance/identity/identityRecord';
import { fetchCircle } from './api';
import { CircleScreen } from './CircleScreen';
import type { CirclesValue } from './CirclesProvider';
import { CirclesTabScreen } from './CirclesTabScreen';
import { CreateCircleScreen } from './CreateCircleScreen';
import { normalizeCombinedRows } from './records';
import { circle, member, providerValue } from './testing';

const fern = fromServer({ id: 'id-9', nickname: 'Fern' }, 1);
const reed = fromServer({ id: 'id-10', nickname: 'Reed' }, 1);
const identity = vi.hoisted(() => ({ value: null as unknown }));
vi.mock('../resonance/identity/IdentityProvider', () => ({
  useIdentity: () => identity.value,
  useOptionalIdentity: () => identity.value,
}));
const provider = vi.hoisted(() => ({ value: null as unknown }));
vi.mock('./CirclesProvider', () => ({ useCircles: () => provider.value }));

function provide(fields: Partial<CirclesValue> = {}) {
  const value = providerValue(fields);
  provider.value = value;
  return value;
}

beforeEach(() => {
  identity.value = { identities: [fern, reed, makeIdentity('Unsynced')], selected: fern };
});

const address = () => screen.getByTestId('address').textContent;
const hours = (count: number) => new Date(Date.now() + count * 3_600_000).toISOString();

describe('the circles tab', () => {
  const items = [
    circle({ id: 'kin', name: 'Kin', type: 'Family' }),
    circle({ id: 'old', name: 'Old fair', type: 'Event', endsAt: hours(-48) }),
    circle({ id: 'spring', name: 'Spring fest', type: 'Event', startsAt: hours(72) }),
    circle({ id: 'soon', name: 'Book swap', type: 'Event', startsAt: hours(5) }),
    circle({
      id: 'market',
      name: 'Night market',
      type: 'Event',
      isActive: true,
      startsAt: hours(-1),
      endsAt: hours(2),
    }),
    circle({ id: 'studio', name: 'Studio', type: 'Location' }),
    circle({ id: 'cousins', name: 'Cousins', type: 'FriendGroup' }),
    circle({ id: 'works', name: 'Works', type: 'Company' }),
  ];
  const combined = normalizeCombinedRows([
    { key: 'friends', type: 'FriendGroup', circles: [items[6]], circleCount: 2, memberCount: 9 },
  ]);
  const names = new RegExp(
    `^(${[...items.map(({ name }) => name), 'All friends circles'].join('|')})$`,
  );
  const shelves = () =>
    screen.getAllByRole('region').map((region) => [
      region.getAttribute('aria-label'),
      within(region)
        .getAllByRole('listitem')
        .map((item) => within(item).getByText(names).textContent),
    ]);

  it('puts circles on their shelves in order, leaving absorbed ones to their combined row', () => {
    provide({ items, combined, absorbedIds: new Set(['cousins']) });
    openScreen(<CirclesTabScreen />);
    expect(shelves()).toEqual([
      ['Happening now', ['Night market']],
      ['Events', ['Book swap', 'Spring fest', 'Old fair']],
      ['Places', ['Studio']],
      ['Communities', ['Works']],
      ['Your people', ['Kin', 'All friends circles']],
    ]);
    const now = screen.getByRole('region', { name: 'Happening now' });
    fireEvent.click(within(now).getByRole('button', { name: 'My programme' }));
    expect(address()).toBe('/events/mine');
  });

  it('offers the programme under the events when nothing runs', () => {
    provide({ items: items.slice(1, 3) });
    openScreen(<CirclesTabScreen />);
    const events = screen.getByRole('region', { name: 'Events' });
    expect(within(events).getByRole('button', { name: 'My programme' })).toBeInTheDocument();
  });

  it('lists the circles of a combined row and opens the one picked', () => {
    const anchor = circle({ id: 'mine', name: 'Our lot', myRole: 'Owner' });
    provide({ combined: normalizeCombinedRows([{ ...combined[0], anchor }]) });
    openScreen(<CirclesTabScreen />);
    fireEvent.click(screen.getByRole('button', { name: 'Circles this is made of' }));
    const sheet = screen.getByRole('dialog', { name: 'Circles this is made of' });
    const rows = within(sheet).getAllByRole('button', { name: /Our lot|Cousins/ });
    expect(rows.map((row) => row.textContent)).toEqual([
      expect.stringContaining('yours\u00a0· Friends'),
      expect.not.stringContaining('yours'),
    ]);
    fireEvent.click(rows[1]!);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(address()).toBe('/circle/cousins');
  });

  it.each([
    ['errors.network', null],
    ['errors.server', 'Something went wrong on our side. Please try again in a moment.'],
    ['No such list', 'No such list'],
  ])('shows the list error %s as %s, and the empty text', (error, line) => {
    provide({ error });
    openScreen(<CirclesTabScreen />);
    if (line) expect(screen.getByRole('alert')).toHaveTextContent(line);
    else expect(screen.queryByRole('alert')).toBeNull();
    expect(
      screen.getByText('No circles yet. Start one, or join one through a link.'),
    ).toBeInTheDocument();
  });

  it('refreshes silently on each visit and visibly from the header, and starts a circle', async () => {
    const value = provide({ hasMore: true });
    openScreen(<CirclesTabScreen />);
    await waitFor(() => expect(value.refresh).toHaveBeenCalledWith(true));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(value.refresh).toHaveBeenLastCalledWith(false);
    fireEvent.click(screen.getByRole('button', { name: 'Show more' }));
    expect(value.loadMore).toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'New circle' }));
    expect(address()).toBe('/circle/create');
  });

  it('keeps "New circle" closed while the identity has not reached the service', () => {
    provide({ canWrite: false });
    openScreen(<CirclesTabScreen />);
    expect(screen.getByRole('button', { name: 'New circle' })).toBeDisabled();
  });

  it('joins a suggested place as the chosen identity, and says when that fails', async () => {
    const suggestion = { circle: circle({ id: 'cafe', name: 'Cafe', type: 'Location' }), count: 4 };
    const value = provide({
      suggested: [suggestion],
      confirmLocation: vi.fn().mockRejectedValue(new ApiError('client', 'x', { code: 'gone' })),
    });
    openScreen(<CirclesTabScreen />);
    const card = screen.getByRole('region', { name: 'Cafe' });
    expect(
      within(card).getByText(
        'Location. You have opened the app here 4 times. Join it if you are resonating with it.',
      ),
    ).toBeInTheDocument();
    fireEvent.click(within(card).getByRole('button', { name: /Reed/ }));
    await act(async () => fireEvent.click(within(card).getByRole('button', { name: 'Yes, join' })));
    expect(value.confirmLocation).toHaveBeenCalledWith('cafe', 'id-10');
    expect(within(card).getByRole('alert')).toHaveTextContent(
      'Something went wrong. Please try again.',
    );
    await act(async () => fireEvent.click(within(card).getByRole('button', { name: 'Not now' })));
    expect(value.dismissLocation).toHaveBeenCalledWith('cafe');
  });
});

describe('creating a circle', () => {
  const submit = () => screen.getByRole('button', { name: 'Create circle' });
  const type = (label: string, value: string) =>
    fireEvent.change(screen.getByLabelText(label), { target: { value } });

  it('sends only a valid form, as the identity in use, and opens the new circle', async () => {
    const value = provide();
    openScreen(<CreateCircleScreen />, '/circle/create');
    expect(screen.getByLabelText('Name')).toHaveFocus();
    expect(screen.getByRole('button', { name: 'Friends' })).toHaveAttribute('aria-pressed', 'true');
    expect(
      screen.getByText('Anyone with the link can see it. Organizers decide who joins.'),
    ).toBeInTheDocument();
    type('Name', ' C ');
    expect(submit()).toBeDisabled();
    type('Name', ' Crew ');
    expect(submit()).toBeEnabled();
    fireEvent.click(screen.getByRole('button', { name: 'Other' }));
    expect(screen.getByText('Anything the list above does not cover.')).toBeInTheDocument();
    expect(submit()).toBeDisabled();
    type('Describe what kind of circle this is', 'A book club');
    fireEvent.click(
      within(screen.getByRole('group', { name: 'Who the circle belongs to' })).getByRole('button', {
        name: 'Reed',
      }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Public' }));
    expect(screen.getByText('Anyone with the link can see it and join.')).toBeInTheDocument();
    await act(async () => fireEvent.click(submit()));
    expect(value.create).toHaveBeenCalledWith({
      name: 'Crew',
      description: null,
      type: 'Other',
      typeDescription: 'A book club',
      visibility: 'Public',
      ownedByIdentityId: 'id-10',
      parentCircleId: null,
      identityId: 'id-9',
    });
    expect(address()).toBe('/circle/new-1');
  });

  it('offers only synced identities as owners, and shows a failure with its code', async () => {
    provide({
      create: vi
        .fn()
        .mockRejectedValue(
          new ApiError('client', 'x', { serverMessage: 'Name taken', code: 'name_taken' }),
        ),
    });
    openScreen(<CreateCircleScreen />, '/circle/create');
    const owners = screen.getByRole('group', { name: 'Who the circle belongs to' });
    expect(
      within(owners)
        .getAllByRole('button')
        .map((chip) => chip.textContent),
    ).toEqual(['Me', 'Fern', 'Reed']);
    type('Name', 'Crew');
    await act(async () => fireEvent.click(submit()));
    expect(screen.getByRole('alert')).toHaveTextContent('Name taken (name_taken)');
    expect(submit()).toBeEnabled();
    expect(address()).toBe('/circle/create');
  });
});

describe('the circle page', () => {
  const open = (id = 'c-1') => openScreen(<CircleScreen id={id} />, `/circle/${id}`);
  const rowOf = (name: string) => screen.getByRole('group', { name });

  it('shows a load failure with a way back, also for an id no path can carry', async () => {
    provide({ items: [], load: vi.fn((id: string) => fetchCircle('tok', id)) });
    open('..');
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Something went wrong. Please try again.',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(address()).toBe('/circles');
  });

  it('shows the hero of a circle from the list without loading it', async () => {
    const value = provide({
      items: [
        circle({
          type: 'Other',
          typeDescription: 'A crew',
          visibility: 'Hidden',
          memberCount: 1,
          description: 'We climb.',
          ownedByIdentityName: 'Rock Co',
          myRole: 'Owner',
        }),
      ],
    });
    open();
    expect(screen.getByRole('heading', { name: 'Climbers' })).toBeInTheDocument();
    expect(screen.getByText('A crew · Hidden · 1 member')).toBeInTheDocument();
    expect(screen.getByText('Run by Rock Co')).toBeInTheDocument();
    await act(async () => undefined);
    expect(value.load).not.toHaveBeenCalled();
  });

  it('lets a non-member of an invite-only circle only read how to get in', async () => {
    provide();
    open();
    expect(
      await screen.findByText('This circle is invite only. Ask an organizer to add you.'),
    ).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Join' })).toBeNull();
    expect(screen.queryByRole('region', { name: 'Who is here' })).toBeNull();
  });

  it('joins a public circle as the chosen identity, then lists who is here', async () => {
    const value = provide({
      load: vi.fn(async (id: string) => circle({ id, visibility: 'Public' })),
      members: vi.fn(async () => ({
        items: [member({ isMe: true, role: 'Member' })],
        nextCursor: null,
      })),
    });
    open();
    const join = await screen.findByRole('button', { name: 'Join' });
    fireEvent.click(
      within(screen.getByRole('group', { name: 'Join as' })).getByRole('button', { name: /Reed/ }),
    );
    await act(async () => fireEvent.click(join));
    expect(value.join).toHaveBeenCalledWith('c-1', 'id-10');
    const members = await screen.findByRole('region', { name: 'Who is here' });
    expect(within(members).getByText('Member · you')).toBeInTheDocument();
    expect(value.members).toHaveBeenCalledWith('c-1', null);
  });

  it('keeps Join closed while nothing can be written', async () => {
    provide({
      canWrite: false,
      load: vi.fn(async (id: string) => circle({ id, visibility: 'Public' })),
    });
    open();
    expect(await screen.findByRole('button', { name: 'Join' })).toBeDisabled();
  });

  it('changes one member’s role at a time, with a spinner on that row only', async () => {
    const changing = held<never>();
    const value = provide({
      items: [circle({ myRole: 'Owner', joinedUtc: '2026-01-05T10:00:00Z' })],
      members: vi.fn(async () => ({
        items: [
          member({
            playerId: 'me',
            isMe: true,
            role: 'Owner',
            identity: { id: 'id-9', nickname: 'Fern' },
          }),
          member({ playerId: 'p-2', identity: { id: 'i-2', nickname: 'Moss' } }),
          member({ playerId: 'p-3', identity: null, role: 'Moderator' }),
        ],
        nextCursor: 'next',
      })),
      setRole: vi.fn(() => changing.promise),
    });
    open();
    expect(screen.getByText('Owner · since Jan 5, 2026')).toBeInTheDocument();
    await screen.findByText('Moss');
    expect(screen.queryByRole('group', { name: 'Fern' })).toBeNull();
    fireEvent.click(within(rowOf('Moss')).getByRole('button', { name: 'Make moderator' }));
    expect(value.setRole).toHaveBeenCalledWith('c-1', 'p-2', 'Moderator');
    expect(within(rowOf('Moss')).getByTestId('spinner')).toBeInTheDocument();
    expect(within(rowOf('Moss')).queryByRole('button')).toBeNull();
    expect(within(rowOf('Member')).getByRole('button', { name: 'Make organizer' })).toBeDisabled();
    await act(async () =>
      changing.reject(new ApiError('client', 'x', { serverMessage: 'Not allowed' })),
    );
    const row = rowOf('Moss').closest('li')!;
    expect(within(row).getByRole('alert')).toHaveTextContent('Not allowed');
    expect(within(rowOf('Member')).getByRole('button', { name: 'Make organizer' })).toBeEnabled();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Show more' })));
    expect(value.members).toHaveBeenLastCalledWith('c-1', 'next');
  });

  it('puts a changed member’s new role in their row', async () => {
    provide({
      items: [circle({ myRole: 'Organizer' })],
      members: vi.fn(async () => ({ items: [member()], nextCursor: null })),
    });
    open();
    await screen.findByText('Moss');
    await act(async () =>
      fireEvent.click(within(rowOf('Moss')).getByRole('button', { name: 'Make helper' })),
    );
    expect(screen.getByText('Helper')).toBeInTheDocument();
    expect(within(rowOf('Moss')).getByRole('button', { name: 'Make member' })).toBeInTheDocument();
  });

  it('switches the identity the member appears as, then lists the members again', async () => {
    const value = provide({
      items: [circle({ myRole: 'Member', myIdentity: { id: 'id-9', nickname: 'Fern' } })],
    });
    open();
    const chips = screen.getByRole('group', { name: 'You appear here as' });
    expect(within(chips).getByRole('button', { name: /Fern/ })).toHaveAttribute(
      'aria-pressed',
      'true',
    );
    await waitFor(() => expect(value.members).toHaveBeenCalledTimes(1));
    await act(async () => fireEvent.click(within(chips).getByRole('button', { name: /Reed/ })));
    expect(value.setIdentity).toHaveBeenCalledWith('c-1', 'id-10');
    expect(value.members).toHaveBeenCalledTimes(2);
  });

  it('leaves and goes to the tab', async () => {
    const value = provide({ items: [circle({ myRole: 'Member' })] });
    open();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Leave circle' })));
    expect(value.leave).toHaveBeenCalledWith('c-1');
    expect(address()).toBe('/circles');
  });
});
