import { act, renderHook, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { ApiError } from '../../foundation/transport';
import type { Scope } from '../terms/scope';
import type { ResonanceSettings } from './records';
import { settingsWith } from './testing';
import { useResonanceSettings } from './useResonanceSettings';

const auth = vi.hoisted(() => ({ token: 'tok' as string | null }));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => auth }));

interface Pending {
  args: unknown[];
  resolve(settings: ResonanceSettings): void;
  reject(error: unknown): void;
}

// Every load and save waits until the test answers it.
const calls = vi.hoisted(() => ({ loads: [] as Pending[], saves: [] as Pending[] }));
vi.mock('./api', () => {
  const pending =
    (queue: Pending[]) =>
    (...args: unknown[]) =>
      new Promise((resolve, reject) => queue.push({ args, resolve, reject }));
  return {
    fetchResonanceSettings: pending(calls.loads),
    saveResonanceSettings: pending(calls.saves),
  };
});

const member: Scope = { scopeKind: 'Member', scopeId: 'p-1' };
const identity: Scope = { scopeKind: 'Identity', scopeId: 'id-7' };
const withSkills = (skillCount: number) => settingsWith({ skillCount });
const skills = (value: ResonanceSettings | null) => value?.skillCount;
const refused = new ApiError('client', 'refused', {
  status: 400,
  serverMessage: 'No.',
  code: 'nope',
});

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <I18nProvider deviceTags={['en']}>{children}</I18nProvider>
  </StrictMode>
);

function start(scope: Scope | null = member) {
  return renderHook((props: { scope: Scope | null }) => useResonanceSettings(props.scope), {
    wrapper,
    initialProps: { scope },
  });
}

async function answer(call: Pending | undefined, value: ResonanceSettings | Error) {
  await act(async () => {
    if (value instanceof Error) call!.reject(value);
    else call!.resolve(value);
  });
}

async function loaded(hook: ReturnType<typeof start>, value: ResonanceSettings, index = 0) {
  await waitFor(() => expect(calls.loads).toHaveLength(index + 1));
  await answer(calls.loads[index], value);
  expect(hook.result.current.settings).toEqual(value);
}

beforeEach(() => {
  auth.token = 'tok';
  calls.loads.length = 0;
  calls.saves.length = 0;
});

describe('useResonanceSettings', () => {
  it('loads the scope once its screen shows and takes the record a save answers', async () => {
    const hook = start(identity);
    expect(hook.result.current.settings).toBeNull();
    await loaded(hook, withSkills(1));
    expect(calls.loads[0]!.args.slice(0, 2)).toEqual(['tok', identity]);

    let saved: Promise<boolean> | undefined;
    act(() => void (saved = hook.result.current.save('threshold', { threshold: 'High' })));
    expect(calls.saves[0]!.args).toEqual(['tok', identity, { threshold: 'High' }]);
    expect(hook.result.current.busy).toBe('threshold');
    await answer(calls.saves[0], withSkills(2));
    expect(await saved).toBe(true);
    expect(skills(hook.result.current.settings)).toBe(2);
    expect(hook.result.current.busy).toBeNull();
    expect(calls.loads).toHaveLength(1);
  });

  it('keeps the settings after a failed save and shows its line under its own key', async () => {
    const hook = start();
    await loaded(hook, withSkills(1));
    let saved: Promise<boolean> | undefined;
    act(() => void (saved = hook.result.current.save('engine:Work', { engines: [] })));
    await answer(calls.saves[0], refused);
    expect(await saved).toBe(false);
    const value = hook.result.current;
    expect([skills(value.settings), value.error, value.errorFor]).toEqual([
      1,
      'No. (nope)',
      'engine:Work',
    ]);
    expect([value.errorText('threshold', 'engine:Work'), value.errorText('threshold')]).toEqual([
      'No. (nope)',
      null,
    ]);
  });

  it('shows a failed load as its line', async () => {
    const hook = start();
    await waitFor(() => expect(calls.loads).toHaveLength(1));
    await answer(calls.loads[0], refused);
    expect([hook.result.current.settings, hook.result.current.loadError]).toEqual([
      null,
      'No. (nope)',
    ]);
  });

  it('keeps each overlapping save busy on its own key, never lets an older record undo a newer one, and settles with one load', async () => {
    const hook = start();
    await loaded(hook, withSkills(1));
    act(() => {
      void hook.result.current.save('threshold', { threshold: 'High' });
      void hook.result.current.save('notify', { notifyLevel: 'Never' });
      void hook.result.current.save('engine:Work', { engines: [] });
    });
    expect(hook.result.current.busy).toBe('engine:Work');
    expect([...hook.result.current.busyKeys]).toEqual(['threshold', 'notify', 'engine:Work']);
    const [first, second, third] = calls.saves;

    await answer(second, withSkills(3));
    expect(skills(hook.result.current.settings)).toBe(3);
    expect(hook.result.current.isBusy('threshold')).toBe(true);
    expect(hook.result.current.isBusy('notify')).toBe(false);

    // The earlier save answers last with a record older than the one on screen.
    await answer(first, withSkills(2));
    expect(skills(hook.result.current.settings)).toBe(3);
    expect(hook.result.current.busy).toBe('engine:Work');
    expect(calls.loads).toHaveLength(1);

    // Once nothing runs, one load settles what the service made of the three.
    await answer(third, withSkills(4));
    expect(hook.result.current.busy).toBeNull();
    expect(calls.loads).toHaveLength(2);
    await answer(calls.loads[1], withSkills(4));
    expect(skills(hook.result.current.settings)).toBe(4);
    expect(calls.loads).toHaveLength(2);
  });

  it('passes over a load that started before a save which answered first', async () => {
    const hook = start();
    await loaded(hook, withSkills(1));
    act(() => hook.result.current.reload());
    act(() => void hook.result.current.save('notify', { notifyLevel: 'Never' }));
    await answer(calls.saves[0], withSkills(2));
    expect(calls.loads).toHaveLength(2);
    await answer(calls.loads[1], withSkills(1));
    expect(skills(hook.result.current.settings)).toBe(2);
    await waitFor(() => expect(calls.loads).toHaveLength(3));
  });

  it('drops what the former scope answers after a change, and leaves the new scope alone', async () => {
    const hook = start(member);
    await loaded(hook, withSkills(1));
    act(() => void hook.result.current.save('threshold', { threshold: 'Off' }));
    act(() => hook.result.current.reload());

    hook.rerender({ scope: identity });
    expect(hook.result.current.settings).toBeNull();
    expect(hook.result.current.busy).toBeNull();
    await waitFor(() => expect(calls.loads).toHaveLength(3));
    expect(calls.loads[2]!.args[1]).toEqual(identity);
    act(() => void hook.result.current.save('notify', { notifyLevel: 'Never' }));

    await answer(calls.saves[0], refused);
    await answer(calls.loads[1], withSkills(9));
    let value = hook.result.current;
    expect([value.settings, value.error, value.busy]).toEqual([null, null, 'notify']);

    // The new scope's own save answers before its load, which a fresh load then replaces.
    await answer(calls.saves[1], withSkills(6));
    await answer(calls.loads[2], withSkills(5));
    value = hook.result.current;
    expect([skills(value.settings), value.error, value.busy]).toEqual([6, null, null]);
    await waitFor(() => expect(calls.loads).toHaveLength(4));
    expect(calls.loads[3]!.args[1]).toEqual(identity);
  });

  it('neither loads nor saves without a token or a scope', async () => {
    auth.token = null;
    const noToken = start();
    expect(await noToken.result.current.save('threshold', { threshold: 'Low' })).toBe(false);
    auth.token = 'tok';
    const noScope = start(null);
    expect(await noScope.result.current.save('threshold', { threshold: 'Low' })).toBe(false);
    await act(() => new Promise((done) => setTimeout(done, 10)));
    expect([calls.loads, calls.saves]).toEqual([[], []]);
    expect(noScope.result.current.busy).toBeNull();
  });
});
