import { act, renderHook } from '@testing-library/react';
import { setOffline } from '../transport/offline';
import { useStoreOffline } from './feeds';

afterEach(() => setOffline(false));

describe('useStoreOffline', () => {
  it('follows the transport offline flag, including a value set before it mounted', () => {
    setOffline(true);
    const { result, unmount } = renderHook(() => useStoreOffline());
    expect(result.current).toBe(true);
    act(() => setOffline(false));
    expect(result.current).toBe(false);
    act(() => setOffline(true));
    expect(result.current).toBe(true);
    unmount();
  });
});
