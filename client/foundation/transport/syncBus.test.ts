import { act, renderHook } from '@testing-library/react';
import { SYNC_THROTTLE_MS, bumpSync, onSync, useSyncedRefresh, type SyncTopic } from './syncBus';

function setVisibility(state: DocumentVisibilityState) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000 });
});

afterEach(() => {
  vi.useRealTimers();
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
});

describe('bumpSync and onSync', () => {
  it('tells the listeners of each named topic', () => {
    const connections = vi.fn();
    const circles = vi.fn();
    const stops = [onSync('connections', connections), onSync('circles', circles)];
    bumpSync('connections');
    expect(connections).toHaveBeenCalledTimes(1);
    expect(circles).not.toHaveBeenCalled();
    bumpSync('connections', 'circles');
    expect(connections).toHaveBeenCalledTimes(2);
    expect(circles).toHaveBeenCalledTimes(1);
    stops.forEach((stop) => stop());
    bumpSync('connections', 'circles');
    expect(connections).toHaveBeenCalledTimes(2);
  });

  it('swallows a listener failure and tells the others', () => {
    const after = vi.fn();
    const stops = [
      onSync('circles', () => {
        throw new Error('broken consumer');
      }),
      onSync('circles', after),
    ];
    expect(() => bumpSync('circles')).not.toThrow();
    expect(after).toHaveBeenCalledTimes(1);
    stops.forEach((stop) => stop());
  });
});

describe('useSyncedRefresh', () => {
  function mount(topic: SyncTopic = 'connections', enabled = true) {
    const refresh = vi.fn();
    const hook = renderHook(({ enabled: on, refresh: fn }) => useSyncedRefresh(topic, fn, on), {
      initialProps: { enabled, refresh },
    });
    return { refresh, hook };
  }

  const bump = (topic: SyncTopic = 'connections') => act(() => bumpSync(topic));
  const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

  it.each<[string, number[], number]>([
    ['two bumps 1 s apart refresh once', [0, 1000], 1],
    ['a bump 3 s after the last refresh refreshes again', [0, SYNC_THROTTLE_MS], 2],
    ['a bump just inside the window is dropped', [0, SYNC_THROTTLE_MS - 1], 1],
    ['a dropped bump does not move the window', [0, 2000, 1000], 2],
    ['bumps 3 s apart refresh each time', [0, 3000, 3000, 3000], 4],
  ])('%s', (_name, gaps, refreshes) => {
    const { refresh } = mount();
    for (const gap of gaps) {
      wait(gap);
      bump();
    }
    expect(refresh).toHaveBeenCalledTimes(refreshes);
  });

  it('does not delay a dropped bump', () => {
    const { refresh } = mount();
    bump();
    wait(1000);
    bump();
    wait(10 * SYNC_THROTTLE_MS);
    expect(refresh).toHaveBeenCalledTimes(1);
  });

  it('refreshes when the page becomes visible, under the same throttle', () => {
    const { refresh } = mount();
    act(() => setVisibility('hidden'));
    expect(refresh).not.toHaveBeenCalled();
    act(() => setVisibility('visible'));
    expect(refresh).toHaveBeenCalledTimes(1);
    wait(500);
    bump();
    expect(refresh).toHaveBeenCalledTimes(1);
  });

  it('refreshes when the window regains focus, once for a return that is also a page shown', () => {
    const { refresh } = mount();
    act(() => setVisibility('hidden'));
    act(() => window.dispatchEvent(new Event('focus')));
    expect(refresh).not.toHaveBeenCalled();
    act(() => setVisibility('visible'));
    act(() => window.dispatchEvent(new Event('focus')));
    expect(refresh).toHaveBeenCalledTimes(1);
    wait(SYNC_THROTTLE_MS);
    act(() => window.dispatchEvent(new Event('focus')));
    expect(refresh).toHaveBeenCalledTimes(2);
  });

  it('hears only its own topic', () => {
    const { refresh } = mount('circles');
    bump('connections');
    expect(refresh).not.toHaveBeenCalled();
    bump('circles');
    expect(refresh).toHaveBeenCalledTimes(1);
  });

  it('does nothing while disabled or after unmounting', () => {
    const { refresh, hook } = mount('connections', false);
    bump();
    act(() => setVisibility('visible'));
    expect(refresh).not.toHaveBeenCalled();
    hook.rerender({ enabled: true, refresh });
    bump();
    expect(refresh).toHaveBeenCalledTimes(1);
    hook.unmount();
    wait(SYNC_THROTTLE_MS);
    bump();
    expect(refresh).toHaveBeenCalledTimes(1);
  });

  it('calls the latest refresh', () => {
    const { refresh, hook } = mount();
    const newer = vi.fn();
    hook.rerender({ enabled: true, refresh: newer });
    bump();
    expect(refresh).not.toHaveBeenCalled();
    expect(newer).toHaveBeenCalledTimes(1);
  });

  it('ignores a failed refresh', async () => {
    const failing = vi.fn(() => Promise.reject(new Error('offline')));
    const throwing = vi.fn(() => {
      throw new Error('broken');
    });
    const hook = renderHook(({ fn }) => useSyncedRefresh('connections', fn, true), {
      initialProps: { fn: failing as () => unknown },
    });
    bump();
    await act(async () => {});
    hook.rerender({ fn: throwing });
    wait(SYNC_THROTTLE_MS);
    expect(() => bump()).not.toThrow();
    expect(failing).toHaveBeenCalledTimes(1);
    expect(throwing).toHaveBeenCalledTimes(1);
  });
});
