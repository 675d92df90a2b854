import { act, renderHook } from '@testing-library/react';
import { COMMAND_HOST_GLOBAL, DESKTOP_DEEP_LINK_EVENT } from './desktopShell';
import { useDesktopDeepLink } from './useDesktopDeepLink';

const TOKEN = 'Zq1_-abcdefghijklmnop';

// The bridge is built once per page, so this file plays a page inside the command host.
beforeAll(() => {
  (window as unknown as Record<string, unknown>)[COMMAND_HOST_GLOBAL] = {
    invoke: () => Promise.resolve(null),
  };
});

function deliver(detail: unknown) {
  act(() => {
    window.dispatchEvent(new CustomEvent(DESKTOP_DEEP_LINK_EVENT, { detail }));
  });
}

describe('useDesktopDeepLink', () => {
  it('publishes every join link with the next number, even the same link twice', () => {
    const { result } = renderHook(() => useDesktopDeepLink());
    expect(result.current).toBeNull();
    deliver(`kestrine://join/${TOKEN}`);
    const first = result.current;
    expect(first).toEqual({ token: TOKEN, seq: 1 });
    deliver(`kestrine://join/${TOKEN}`);
    expect(result.current).toEqual({ token: TOKEN, seq: 2 });
    expect(result.current).not.toBe(first);
  });

  it('ignores details that are not text and links that are not join links', () => {
    const { result } = renderHook(() => useDesktopDeepLink());
    deliver({ url: `kestrine://join/${TOKEN}` });
    deliver(42);
    deliver('kestrine://auth/callback?code=1');
    expect(result.current).toBeNull();
    deliver(`kestrine://join/${TOKEN}`);
    expect(result.current).toEqual({ token: TOKEN, seq: 1 });
  });

  it('stops listening when its owner goes away', () => {
    const { result, unmount } = renderHook(() => useDesktopDeepLink());
    unmount();
    deliver(`kestrine://join/${TOKEN}`);
    expect(result.current).toBeNull();
  });
});
