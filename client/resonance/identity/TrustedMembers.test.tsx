import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { circle, member, providerValue } from '../../circles/testing';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { TrustedMembers } from './TrustedMembers';

vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));
const circles = vi.hoisted(() => ({ value: null as unknown }));
vi.mock('../../circles/CirclesProvider', () => ({ useCircles: () => circles.value }));

const GRANTS = [
  {
    playerId: 'p-ana',
    kind: 'Employment',
    active: true,
    grantedUtc: '2027-01-02T10:00:00',
    inactiveUtc: null,
    member: { id: 'p-ana', nickname: 'Ana' },
  },
  {
    playerId: 'p-bo',
    kind: 'Employment',
    active: false,
    grantedUtc: '2027-01-02T10:00:00',
    inactiveUtc: '2027-02-20T10:00:00',
    member: { id: 'p-bo', nickname: 'Bo' },
  },
  {
    playerId: 'p-gone',
    kind: 'Shared',
    active: true,
    grantedUtc: '2027-01-05T10:00:00Z',
    inactiveUtc: null,
  },
];
const HISTORY = [{ playerId: 'p-ana' }, { playerId: 'p-ana' }, { playerId: 'p-bo' }];

let fetchMock: ReturnType<typeof vi.fn>;

function answer(body?: unknown) {
  return new Response(body === undefined ? null : JSON.stringify(body), {
    status: body === undefined ? 204 : 200,
  });
}

// Answers the two lists from the service, and every other call with no content.
function service(grants: unknown[]) {
  fetchMock.mockImplementation(async (url: string) => {
    const path = new URL(url).pathname;
    if (path.endsWith('/access')) return answer(grants);
    if (path.endsWith('/access/history')) return answer(HISTORY);
    return answer();
  });
}

beforeEach(() => {
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  circles.value = providerValue();
});
afterEach(() => vi.unstubAllGlobals());

async function renderCard() {
  const runAction = vi.fn(async (_name: string, action: () => Promise<void>) => {
    await action();
    return true;
  });
  render(
    <I18nProvider deviceTags={['en']}>
      <TrustedMembers identityId="id 1" busyAction={null} runAction={runAction} />
    </I18nProvider>,
  );
  await screen.findByRole('heading', { name: 'Trusted members' });
  await act(async () => undefined);
}

const row = (name: string) => screen.getByText(name).closest('li')!;

describe('TrustedMembers', () => {
  it('describes each grant and offers what fits its kind and state', async () => {
    service(GRANTS);
    await renderCard();
    for (const [name, caption] of [
      ['Ana', 'Employee · Can use this identity · 2 periods'],
      ['Bo', 'Employee · No longer here since Feb 20, 2027'],
      ['Member', 'Representative · Can use this identity'],
    ] as const) {
      expect(within(row(name)).getByText(caption)).toBeInTheDocument();
    }
    const buttons = (name: string) =>
      within(row(name))
        .getAllByRole('button')
        .map((b) => b.textContent);
    expect(buttons('Ana')).toEqual(['No longer works here', 'Take back']);
    expect(buttons('Bo')).toEqual(['Rehire', 'Take back']);
    expect(buttons('Member')).toEqual(['Take back']);
  });

  it('ends an employment without a reason and loads the grants again', async () => {
    service(GRANTS);
    await renderCard();
    service([{ ...GRANTS[0], active: false, inactiveUtc: '2027-03-01T10:00:00' }]);
    await act(async () =>
      fireEvent.click(within(row('Ana')).getByRole('button', { name: 'No longer works here' })),
    );
    const posted = fetchMock.mock.calls.find(([, init]) => init?.method === 'POST')!;
    expect(new URL(posted[0]).pathname).toBe('/api/mobile/identities/id%201/access/p-ana/inactive');
    expect(JSON.parse(posted[1].body)).toEqual({ reason: null });
    expect(within(row('Ana')).getByRole('button', { name: 'Rehire' })).toBeInTheDocument();
    expect(screen.queryByText('Bo')).toBeNull();
  });

  it('says so when nobody else uses the identity', async () => {
    service([]);
    await renderCard();
    expect(screen.getByText('Nobody else uses this identity.')).toBeInTheDocument();
  });

  describe('adding from a company circle', () => {
    const works = circle({ id: 'works', name: 'Works', type: 'Company' });
    const posted = () =>
      fetchMock.mock.calls
        .filter(([, init]) => init?.method === 'POST')
        .map(([url, init]) => [new URL(url).pathname, JSON.parse(init.body)]);

    it('asks for a company circle when the member has none', async () => {
      circles.value = providerValue({ items: [circle({ type: 'FriendGroup' })] });
      service([]);
      await renderCard();
      expect(
        screen.getByText(
          'Create a Company circle with the people who may use this identity, then pick them here.',
        ),
      ).toBeInTheDocument();
    });

    it('offers the circle’s people without oneself and those already trusted', async () => {
      const members = vi.fn(async () => ({
        items: [
          member({ playerId: 'me', isMe: true, identity: { id: 'i-me', nickname: 'Me' } }),
          member({ playerId: 'p-ana', identity: { id: 'i-ana', nickname: 'Ana' } }),
          member({ playerId: 'p-cy', identity: { id: 'i-cy', nickname: 'Cy' } }),
          member({ playerId: 'p-dee', identity: null }),
        ],
        nextCursor: null,
      }));
      circles.value = providerValue({ items: [circle(), works], members });
      service(GRANTS);
      await renderCard();
      const chips = screen.getByRole('group', { name: 'From which company circle' });
      expect(
        within(chips)
          .getAllByRole('button')
          .map((chip) => chip.textContent),
      ).toEqual(['Works']);
      await act(async () => fireEvent.click(within(chips).getByRole('button', { name: 'Works' })));
      expect(members).toHaveBeenCalledWith('works', null);
      expect(screen.getByText('Who may use it')).toBeInTheDocument();
      const candidate = (name: string) => screen.getByRole('group', { name });
      expect(screen.queryByRole('group', { name: 'Ana' })).toBeNull();
      expect(screen.queryByRole('group', { name: 'Me' })).toBeNull();

      const withCy = [
        ...GRANTS,
        { ...GRANTS[2], playerId: 'p-cy', member: { id: 'p-cy', nickname: 'Cy' } },
      ];
      service(withCy);
      await act(async () =>
        fireEvent.click(
          within(candidate('Cy')).getByRole('button', { name: 'Add as representative' }),
        ),
      );
      expect(posted()).toEqual([
        ['/api/mobile/identities/id%201/access', { playerId: 'p-cy', kind: 'Shared' }],
      ]);
      expect(screen.queryByRole('group', { name: 'Cy' })).toBeNull();
      expect(row('Cy')).toBeInTheDocument();

      service([...withCy, { ...GRANTS[0], playerId: 'p-dee', member: undefined }]);
      await act(async () =>
        fireEvent.click(
          within(candidate('Member')).getByRole('button', { name: 'Add as employee' }),
        ),
      );
      expect(posted()[1]).toEqual([
        '/api/mobile/identities/id%201/access',
        { playerId: 'p-dee', kind: 'Employment' },
      ]);
      expect(screen.getByText('Nobody matches that.')).toBeInTheDocument();

      fireEvent.click(within(chips).getByRole('button', { name: 'Works' }));
      expect(screen.queryByText('Who may use it')).toBeNull();
    });
  });
});
