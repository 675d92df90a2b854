import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { TrustedMembers } from './TrustedMembers';

vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));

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
});
