import { act, renderHook } from '@testing-library/react';
import { DESKTOP_DEEP_LINK_EVENT, isMacShell, useDesktopDeepLink } from '.';

describe('in a plain browser', () => {
  it('the deep-link hook stays null and nothing is a macOS shell', () => {
    Object.defineProperty(navigator, 'platform', { value: 'MacIntel', configurable: true });
    const { result } = renderHook(() => useDesktopDeepLink());
    act(() => {
      window.dispatchEvent(
        new CustomEvent(DESKTOP_DEEP_LINK_EVENT, {
          detail: 'kestrine://join/Zq1_-abcdefghijklmnop',
        }),
      );
    });
    expect(result.current).toBeNull();
    expect(isMacShell()).toBe(false);
  });
});
