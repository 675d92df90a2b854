// For provider tests: service calls that wait until the test answers them, so a test can settle
// overlapping calls in any order it likes.
import { act, renderHook, waitFor } from '@testing-library/react';

export interface HeldCall {
  name: string;
  args: unknown[];
  resolve(value: unknown): void;
  reject(error: unknown): void;
}

// A stand-in for an api module: each named function records its call in `calls` and waits.
//   const calls = vi.hoisted(() => [] as HeldCall[]);
//   vi.mock('./api', async () => (await import('.../heldCalls')).heldModule(calls, ['fetchX']));
export function heldModule(calls: HeldCall[], names: readonly string[]) {
  return Object.fromEntries(
    names.map((name) => [
      name,
      (...args: unknown[]) =>
        new Promise((resolve, reject) => calls.push({ name, args, resolve, reject })),
    ]),
  );
}

export function callsNamed(calls: readonly HeldCall[], name: string) {
  return calls.filter((call) => call.name === name);
}

// The latest call of that name, once there are at least `count` (under StrictMode a provider's
// first start is abandoned, so the call it waits on is the last one).
export async function latestCall(calls: readonly HeldCall[], name: string, count = 1) {
  await waitFor(() => expect(callsNamed(calls, name).length).toBeGreaterThanOrEqual(count));
  return callsNamed(calls, name).at(-1);
}

// Settles a call (an Error rejects it) and lets the provider apply the answer.
export async function answer(call: HeldCall | undefined, value?: unknown) {
  await act(async () => {
    if (value instanceof Error) call!.reject(value);
    else call!.resolve(value);
  });
}

// Starts an operation of the provider's current value inside `act`, without waiting for it; the
// returned promise never counts as unhandled.
export function begin<V, T>(
  hook: { result: { current: V } },
  run: (value: V) => Promise<T>,
): Promise<T> {
  let promise!: Promise<T>;
  act(() => {
    promise = run(hook.result.current);
    promise.catch(() => {});
  });
  return promise;
}

// The list a member cache keeps under "ks." + `name`.
export function cachedList<T>(name: string) {
  return JSON.parse(localStorage.getItem(`ks.${name}`) ?? 'null') as {
    playerId: string;
    items: T[];
  } | null;
}

export function refusesOutsideProvider(useValue: () => unknown, message: string) {
  const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
  try {
    expect(() => renderHook(useValue)).toThrow(message);
  } finally {
    quiet.mockRestore();
  }
}
