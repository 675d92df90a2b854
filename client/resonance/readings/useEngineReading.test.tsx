import { act, renderHook, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { ApiError } from '../../foundation/transport';
import { clearReadingCache } from './readingCache';
import { normalizeReading, type Reading, type ReadingState } from './records';
import { useEngineReading } from './useEngineReading';

const auth = vi.hoisted(() => ({
  token: 'tok' as string | null,
  playerId: 'p-1' as string | null,
}));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => auth }));

interface Pending {
  token: string;
  engine: string;
  signal: AbortSignal;
  resolve(reading: Reading): void;
  reject(error: unknown): void;
}

// Every fetch waits until the test answers it.
const fetches = vi.hoisted(() => [] as Pending[]);
vi.mock('./api', () => ({
  fetchEngineReading: (token: string, engine: string, { signal }: { signal: AbortSignal }) =>
    new Promise((resolve, reject) => fetches.push({ token, engine, signal, resolve, reject })),
}));

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <I18nProvider deviceTags={['en']}>{children}</I18nProvider>
  </StrictMode>
);

const readingOf = (state: ReadingState, engine = 'Astrology') =>
  normalizeReading({ engine, state, summary: { sun: 'sign:leo' } });

function visit(engine = 'Astrology') {
  return renderHook((props: { engine: string }) => useEngineReading(props.engine), {
    wrapper,
    initialProps: { engine },
  });
}

type Hook = ReturnType<typeof visit>;

async function fetched(count: number) {
  await waitFor(() => expect(fetches).toHaveLength(count));
  return fetches[count - 1]!;
}

async function answer(call: Pending, value: Reading | Error) {
  await act(async () => {
    if (value instanceof Error) call.reject(value);
    else call.resolve(value);
  });
}

// Lets the focus load run (it waits for the next turn) without expecting a fetch.
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 10)));

async function visitAndAnswer(engine: string, reading: Reading, count: number): Promise<Hook> {
  const hook = visit(engine);
  await answer(await fetched(count), reading);
  expect(hook.result.current.reading).toEqual(reading);
  return hook;
}

beforeEach(() => {
  auth.token = 'tok';
  auth.playerId = 'p-1';
  fetches.length = 0;
  clearReadingCache();
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 4, 10, 9, 0));
});

afterEach(() => vi.useRealTimers());

describe('useEngineReading', () => {
  it('fetches a ready reading once per engine and local day', async () => {
    const ready = readingOf('ready');
    (await visitAndAnswer('Astrology', ready, 1)).unmount();
    expect(fetches[0]).toMatchObject({ token: 'tok', engine: 'Astrology' });

    const again = visit('Astrology');
    await settle();
    expect(fetches).toHaveLength(1);
    expect(again.result.current).toMatchObject({ reading: ready, loading: false });
    again.unmount();

    (await visitAndAnswer('Jyotish', readingOf('ready', 'Jyotish'), 2)).unmount();

    vi.setSystemTime(new Date(2026, 4, 11, 0, 5));
    visit('Astrology');
    await fetched(3);
  });

  it.each<ReadingState>(['resolving', 'unavailable'])(
    'shows a %s answer but fetches again at the next visit and focus',
    async (state) => {
      const hook = await visitAndAnswer('Astrology', readingOf(state), 1);
      act(() => window.dispatchEvent(new Event('focus')));
      await fetched(2);
      hook.unmount();
      visit('Astrology');
      await fetched(3);
    },
  );

  it('shows loading while it fetches, keeping what was shown', async () => {
    const hook = await visitAndAnswer('Astrology', readingOf('resolving'), 1);
    act(() => hook.result.current.reload());
    expect(hook.result.current).toMatchObject({ loading: true, reading: readingOf('resolving') });
    await answer(await fetched(2), readingOf('ready'));
    expect(hook.result.current).toMatchObject({ loading: false, reading: readingOf('ready') });
  });

  it.each([
    ['a 404', new ApiError('client', 'gone', { status: 404 })],
    [
      'the not-found code',
      new ApiError('client', 'gone', { status: 400, code: 'reading_not_found' }),
    ],
  ])('takes %s as no reading', async (_name, error) => {
    const hook = visit();
    await answer(await fetched(1), error);
    expect(hook.result.current).toMatchObject({
      reading: null,
      notFound: true,
      error: null,
      loading: false,
    });
  });

  it('gives the error line of other failures, and reload clears it', async () => {
    const hook = visit();
    const refused = new ApiError('client', 'no', { status: 400, serverMessage: 'No.', code: 'x' });
    await answer(await fetched(1), refused);
    expect(hook.result.current).toMatchObject({ error: 'No. (x)', notFound: false });

    act(() => hook.result.current.reload());
    expect(hook.result.current).toMatchObject({ error: null, loading: true });
    await answer(await fetched(2), readingOf('ready'));
    expect(hook.result.current.reading).toEqual(readingOf('ready'));
  });

  it('fetches on reload even when the reading is cached', async () => {
    const hook = await visitAndAnswer('Astrology', readingOf('ready'), 1);
    act(() => hook.result.current.reload());
    await fetched(2);
  });

  it("fetches anew for another player and never shows the former player's reading", async () => {
    const hook = await visitAndAnswer('Astrology', readingOf('ready'), 1);
    auth.playerId = 'p-2';
    auth.token = 'tok-2';
    hook.rerender({ engine: 'Astrology' });
    expect(hook.result.current.reading).toBeNull();
    const second = await fetched(2);
    expect(second.token).toBe('tok-2');

    auth.playerId = 'p-3';
    auth.token = 'tok-3';
    hook.rerender({ engine: 'Astrology' });
    await fetched(3);
    expect(second.signal.aborted).toBe(true);
    await answer(second, readingOf('ready'));
    expect(hook.result.current.reading).toBeNull();
  });

  it('fetches anew once the cache is cleared after birth data is saved', async () => {
    (await visitAndAnswer('Astrology', readingOf('ready'), 1)).unmount();
    clearReadingCache();
    visit('Astrology');
    await fetched(2);
  });

  it('cancels a running fetch when the screen is left', async () => {
    const hook = visit();
    const call = await fetched(1);
    hook.unmount();
    expect(call.signal.aborted).toBe(true);
  });

  it('fetches nothing without a session', async () => {
    auth.token = null;
    const hook = visit();
    await settle();
    expect(fetches).toHaveLength(0);
    expect(hook.result.current).toMatchObject({ reading: null, loading: false });
  });
});
