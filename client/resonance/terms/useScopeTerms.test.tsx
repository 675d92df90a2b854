import { act, renderHook, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { ApiError } from '../../foundation/transport';
import { toScopeTerms, type ScopeTerms, type TermKind } from './records';
import type { Scope } from './scope';
import { useScopeTerms } from './useScopeTerms';

const auth = vi.hoisted(() => ({ token: 'tok' as string | null }));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => auth }));

interface Pending {
  args: unknown[];
  resolve(terms: ScopeTerms): void;
  reject(error: unknown): void;
}

// Every load and write waits until the test answers it.
const calls = vi.hoisted(() => ({ loads: [] as Pending[], saves: [] as Pending[] }));
vi.mock('./api', () => {
  const pending =
    (queue: Pending[]) =>
    (...args: unknown[]) =>
      new Promise((resolve, reject) => queue.push({ args, resolve, reject }));
  return { fetchScopeTerms: pending(calls.loads), saveScopeTerms: pending(calls.saves) };
});

const list = (...ids: string[]) => toScopeTerms({ resolved: ids.map((termId) => ({ termId })) });
const ids = (terms: ScopeTerms | null) => terms?.resolved.map((entry) => entry.termId);
const member: Scope = { scopeKind: 'Member', scopeId: 'p-1' };

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <I18nProvider deviceTags={['en']}>{children}</I18nProvider>
  </StrictMode>
);

async function start(kind: TermKind = 'Skill', scope = member) {
  const onChanged = vi.fn();
  const hook = renderHook(
    (props: { scope: Scope }) => useScopeTerms(props.scope, kind, onChanged),
    {
      wrapper,
      initialProps: { scope },
    },
  );
  return { ...hook, onChanged };
}

async function answer(call: Pending | undefined, terms: ScopeTerms | Error) {
  await act(async () => {
    if (terms instanceof Error) call!.reject(terms);
    else call!.resolve(terms);
  });
}

async function loaded(result: { current: ReturnType<typeof useScopeTerms> }, terms: ScopeTerms) {
  await waitFor(() => expect(calls.loads).toHaveLength(1));
  await answer(calls.loads[0], terms);
  expect(ids(result.current.terms)).toEqual(ids(terms));
}

beforeEach(() => {
  auth.token = 'tok';
  calls.loads.length = 0;
  calls.saves.length = 0;
});

describe('useScopeTerms', () => {
  it('loads the scope once its screen shows, with the interface language', async () => {
    const { result } = await start('Interest');
    expect(result.current.terms).toBeNull();
    await loaded(result, list('a', 'b'));
    expect(calls.loads).toHaveLength(1);
    expect(calls.loads[0]!.args.slice(0, 4)).toEqual(['tok', member, 'Interest', 'en']);
    expect([...result.current.listed]).toEqual(['a', 'b']);
  });

  it('keeps every overlapping write busy on its own row and settles with one fresh load', async () => {
    const { result, onChanged } = await start();
    await loaded(result, list('a'));

    act(() => {
      void result.current.add('b');
      void result.current.add('c');
    });
    expect(result.current.busy).toBe('c');
    expect([...result.current.busyIds]).toEqual(['b', 'c']);
    const [first, second] = calls.saves;

    await answer(second, list('a', 'b', 'c'));
    expect(ids(result.current.terms)).toEqual(['a', 'b', 'c']);
    expect(result.current.isBusy('b')).toBe(true);
    expect(result.current.isBusy('c')).toBe(false);
    expect(calls.loads).toHaveLength(1);

    // The earlier write answers last: its list is older than the one on screen.
    await answer(first, list('a', 'b'));
    expect(ids(result.current.terms)).toEqual(['a', 'b', 'c']);
    expect(result.current.busy).toBeNull();
    expect(calls.loads).toHaveLength(2);

    await answer(calls.loads[1], list('a', 'b', 'c', 'd'));
    expect(ids(result.current.terms)).toEqual(['a', 'b', 'c', 'd']);
    expect(onChanged.mock.calls.map(([terms]) => ids(terms))).toEqual([
      ['a', 'b', 'c'],
      ['a', 'b', 'c', 'd'],
    ]);
  });

  it('drops a load that started before a write whose answer came first', async () => {
    const { result } = await start();
    await loaded(result, list('a'));
    act(() => window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(calls.loads).toHaveLength(2));
    act(() => void result.current.add('b'));
    await answer(calls.saves[0], list('a', 'b'));
    await answer(calls.loads[1], list('a'));
    expect(ids(result.current.terms)).toEqual(['a', 'b']);
  });

  it.each<[TermKind, object]>([
    ['Skill', { direction: 'Both' }],
    ['Interest', { weight: 1 }],
  ])('adds a %s with %j', async (kind, level) => {
    const { result } = await start(kind);
    await loaded(result, list());
    act(() => void result.current.add('x'));
    expect(calls.saves[0]!.args[4]).toEqual([{ termId: 'x', mode: 'Add', ...level }]);
  });

  it('removes a term and all its listed descendants in one write', async () => {
    const { result } = await start();
    await loaded(result, list('a', 'b', 'c'));
    act(() => void result.current.remove('a', ['b', 'c']));
    expect(calls.saves).toHaveLength(1);
    expect(calls.saves[0]!.args[4]).toEqual([
      { termId: 'a', mode: 'Remove' },
      { termId: 'b', mode: 'Remove' },
      { termId: 'c', mode: 'Remove' },
    ]);
  });

  it("keeps the list after a failed write and puts the service's line on the term's row", async () => {
    const { result } = await start();
    await loaded(result, list('a'));
    act(() => void result.current.remove('a'));
    const refused = new ApiError('client', 'refused', {
      status: 409,
      serverMessage: 'Dieser Begriff ist gesperrt.',
      code: 'term_locked',
    });
    await answer(calls.saves[0], refused);
    expect(ids(result.current.terms)).toEqual(['a']);
    expect(result.current.error).toBe('Dieser Begriff ist gesperrt. (term_locked)');
    expect(result.current.errorFor).toBe('a');
    expect(result.current.busy).toBeNull();
  });

  it('shows a failed load as the translated line', async () => {
    const { result } = await start();
    await waitFor(() => expect(calls.loads).toHaveLength(1));
    await answer(calls.loads[0], new ApiError('network', 'unreachable'));
    expect(result.current.terms).toBeNull();
    expect(result.current.loadError).toBe(
      'We could not reach Kestrine. Check your connection and try again.',
    );
  });

  it("never shows one scope's list for another", async () => {
    const { result, rerender } = await start();
    await loaded(result, list('a'));
    const identity: Scope = { scopeKind: 'Identity', scopeId: 'i-1' };
    rerender({ scope: identity });
    expect(result.current.terms).toBeNull();
    expect(calls.loads).toHaveLength(2);
    expect(calls.loads[1]!.args[1]).toEqual(identity);
    await answer(calls.loads[1], list('z'));
    expect(ids(result.current.terms)).toEqual(['z']);
  });

  it('neither loads nor writes without a session', async () => {
    auth.token = null;
    const { result } = await start();
    await act(() => new Promise((resume) => setTimeout(resume, 10)));
    let written = true;
    await act(async () => {
      written = await result.current.add('a');
    });
    expect(written).toBe(false);
    expect(calls.loads).toEqual([]);
    expect(calls.saves).toEqual([]);
  });
});
