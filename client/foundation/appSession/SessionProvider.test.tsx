import { act, render } from '@testing-library/react';
import { useEffect } from 'react';
import { I18nProvider } from '../i18n/I18nProvider';
import { resetValenceForTests } from '../organism/valence';
import { setAdoptedSession } from '../session/adoptedSession';
import type { SessionStatus } from '../navigation/accessGroups';
import * as api from './api';
import { HEARTBEAT_MS, SessionProvider, useAppSession } from './SessionProvider';

const auth = vi.hoisted(() => ({
  status: 'signedIn' as SessionStatus,
  token: 'T1' as string | null,
}));
vi.mock('../session/AuthProvider', () => ({ useAuth: () => auth }));
vi.mock('./api', () => ({
  openSession: vi.fn(),
  heartbeatSession: vi.fn(),
  reportBond: vi.fn(),
  closeSession: vi.fn(),
}));

const openSession = vi.mocked(api.openSession);
const heartbeatSession = vi.mocked(api.heartbeatSession);
const closeSession = vi.mocked(api.closeSession);

let published: (string | null)[] = [];
function Probe() {
  const { sessionId } = useAppSession();
  useEffect(() => {
    published.push(sessionId);
  }, [sessionId]);
  return null;
}

let opened = 0;
beforeEach(() => {
  vi.useFakeTimers();
  resetValenceForTests();
  published = [];
  opened = 0;
  auth.status = 'signedIn';
  auth.token = 'T1';
  Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
  openSession.mockReset().mockImplementation(async () => ({
    id: `S${++opened}`,
    startedUtc: '2026-12-15T10:00:00Z',
    lastSeenUtc: null,
    endedUtc: null,
    backend: null,
    bond: 1,
  }));
  heartbeatSession.mockReset().mockResolvedValue(true);
  closeSession.mockReset().mockResolvedValue({} as api.AppSessionRecord);
});
afterEach(() => vi.useRealTimers());

const tree = () => (
  <I18nProvider deviceTags={['en']}>
    <SessionProvider>
      <Probe />
    </SessionProvider>
  </I18nProvider>
);

async function settle() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(1);
  });
}

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}

describe('SessionProvider', () => {
  it('opens a session when signed in and opens a new one at once when the service ended it', async () => {
    render(tree());
    await settle();
    expect(published.at(-1)).toBe('S1');

    heartbeatSession.mockResolvedValueOnce(false);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    });
    expect(published.at(-1)).toBe('S2');
    expect(openSession).toHaveBeenCalledTimes(2);
  });

  it('closes when the page hides and opens afresh when it shows', async () => {
    render(tree());
    await settle();
    await act(async () => setVisibility('hidden'));
    expect(closeSession).toHaveBeenCalledWith('T1', 'S1');
    expect(published.at(-1)).toBeNull();
    await act(async () => setVisibility('visible'));
    await settle();
    expect(published.at(-1)).toBe('S2');
  });

  it('takes the session the service opened at registration instead of opening one', async () => {
    setAdoptedSession('from-registration');
    render(tree());
    await settle();
    expect(published.at(-1)).toBe('from-registration');
    expect(openSession).not.toHaveBeenCalled();
  });

  it('closes the session with its own token when the member signs out', async () => {
    const { rerender } = render(tree());
    await settle();
    auth.status = 'signedOut';
    auth.token = null;
    rerender(tree());
    await settle();
    expect(closeSession).toHaveBeenCalledWith('T1', 'S1');
    expect(published.at(-1)).toBeNull();
  });

  // The service answers the opening only when `answer` is called.
  function holdOpenings() {
    const answers: (() => void)[] = [];
    const implementation = openSession.getMockImplementation()!;
    openSession.mockImplementation(
      (...args) => new Promise((resolve) => answers.push(() => resolve(implementation(...args)))),
    );
    return async (index: number) => {
      await act(async () => {
        answers[index]!();
        await vi.advanceTimersByTimeAsync(1);
      });
    };
  }

  it.each([
    ['the page hid', async () => setVisibility('hidden')],
    [
      'the member signed out',
      async (rerender: (ui: ReturnType<typeof tree>) => void) => {
        auth.status = 'signedOut';
        auth.token = null;
        rerender(tree());
        await vi.advanceTimersByTimeAsync(1);
      },
    ],
  ])('closes at once a session answered after %s', async (_name, change) => {
    const answer = holdOpenings();
    const { rerender } = render(tree());
    await settle();
    await act(async () => change(rerender));
    await answer(0);
    expect(closeSession).toHaveBeenCalledWith('T1', 'S1');
    expect(published).not.toContain('S1');
    expect(openSession).toHaveBeenCalledTimes(1);
  });

  it('opens afresh when the page hid and showed again while an opening was answered', async () => {
    const answer = holdOpenings();
    render(tree());
    await settle();
    await act(async () => setVisibility('hidden'));
    await act(async () => setVisibility('visible'));
    await answer(0);
    expect(closeSession).toHaveBeenCalledWith('T1', 'S1');
    await answer(1);
    expect(published.at(-1)).toBe('S2');
    expect(published).not.toContain('S1');
  });
});
