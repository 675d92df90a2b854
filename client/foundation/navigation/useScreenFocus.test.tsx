import { useCallback } from 'react';
import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { I18nProvider } from '../i18n/I18nProvider';
import { RefreshButton, ScreenRefresh } from './ScreenRefresh';
import { useFocusLoad, useScreenFocus } from './useScreenFocus';

let visibility: DocumentVisibilityState = 'visible';

function setVisibility(next: DocumentVisibilityState) {
  visibility = next;
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeAll(() => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
});

beforeEach(() => {
  vi.useFakeTimers();
  visibility = 'visible';
});

afterEach(() => vi.useRealTimers());

const nextTurn = () => act(() => void vi.advanceTimersByTime(0));

describe('useScreenFocus', () => {
  it('loads once the screen has become current, not while it mounts', async () => {
    const load = vi.fn();
    renderHook(() => useScreenFocus(load));
    expect(load).not.toHaveBeenCalled();
    await nextTurn();
    expect(load).toHaveBeenCalledOnce();
  });

  it.each([
    ['the screen leaves', (unmount: () => void) => unmount()],
    ['the window hides', () => setVisibility('hidden')],
    ['the window loses focus', () => void window.dispatchEvent(new Event('blur'))],
  ])('drops the load when %s before it runs', async (_, leave) => {
    const load = vi.fn();
    const { unmount } = renderHook(() => useScreenFocus(load));
    act(() => leave(unmount));
    await nextTurn();
    expect(load).not.toHaveBeenCalled();
  });

  it('loads again when the window comes back, once for its several signals', async () => {
    const load = vi.fn();
    renderHook(() => useScreenFocus(load));
    await nextTurn();
    act(() => setVisibility('hidden'));
    act(() => {
      setVisibility('visible');
      window.dispatchEvent(new Event('focus'));
    });
    await nextTurn();
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('calls the latest callback, so a load sees the screen as it is now', async () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender } = renderHook(({ load }) => useScreenFocus(load), {
      initialProps: { load: first },
    });
    rerender({ load: second });
    await nextTurn();
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledOnce();
  });

  it('ignores a window focus while the page is hidden', async () => {
    const load = vi.fn();
    renderHook(() => useScreenFocus(load));
    await nextTurn();
    act(() => setVisibility('hidden'));
    act(() => void window.dispatchEvent(new Event('focus')));
    await nextTurn();
    expect(load).toHaveBeenCalledOnce();
  });
});

describe('Refresh', () => {
  function Loader({ load }: { load: () => void }) {
    useScreenFocus(load);
    return null;
  }

  it('runs every load of its screen again at once, and none of a part gone from it', async () => {
    const [list, term, gone] = [vi.fn(), vi.fn(), vi.fn()];
    const { rerender } = render(
      <I18nProvider deviceTags={['en']}>
        <ScreenRefresh>
          <RefreshButton />
          <Loader load={list} />
          <Loader load={term} />
          <Loader load={gone} />
        </ScreenRefresh>
      </I18nProvider>,
    );
    await nextTurn();
    rerender(
      <I18nProvider deviceTags={['en']}>
        <ScreenRefresh>
          <RefreshButton />
          <Loader load={list} />
          <Loader load={term} />
        </ScreenRefresh>
      </I18nProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect([list, term, gone].map((load) => load.mock.calls.length)).toEqual([2, 2, 1]);
  });
});

describe('useFocusLoad', () => {
  it('loads on focus, and again at once when what it loads changes', async () => {
    const calls: string[] = [];
    const { rerender } = renderHook(({ id }) => useFocusLoad(useLoadOf(id, calls)), {
      initialProps: { id: 'a' },
    });
    await nextTurn();
    rerender({ id: 'a' });
    rerender({ id: 'b' });
    expect(calls).toEqual(['a', 'b']);
  });
});

function useLoadOf(id: string, calls: string[]) {
  return useCallback(() => void calls.push(id), [id, calls]);
}
