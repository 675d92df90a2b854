import { act, renderHook } from '@testing-library/react';
import { REACHABILITY_POLL_MS } from '../../foundation/transport';
import { setOffline } from '../../foundation/transport/offline';
import { useReachability } from './useReachability';

let reachable = false;
const fetchMock = vi.fn(async () => {
  if (!reachable) throw new TypeError('Failed to fetch');
  return new Response('', { status: 200 });
});

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('fetch', fetchMock);
  fetchMock.mockClear();
  reachable = false;
});
afterEach(() => {
  act(() => setOffline(false));
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('useReachability', () => {
  it('probes every 10 seconds while offline and reports coming back once', async () => {
    const onBack = vi.fn();
    const { result } = renderHook(() => useReachability(onBack));
    expect(fetchMock).not.toHaveBeenCalled();
    act(() => setOffline(true));
    expect(result.current).toBe(true);

    await act(async () => vi.advanceTimersByTimeAsync(REACHABILITY_POLL_MS));
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(result.current).toBe(true);
    expect(onBack).not.toHaveBeenCalled();

    reachable = true;
    await act(async () => vi.advanceTimersByTimeAsync(REACHABILITY_POLL_MS));
    expect(result.current).toBe(false);
    await act(async () => vi.advanceTimersByTimeAsync(REACHABILITY_POLL_MS * 3));
    expect(onBack).toHaveBeenCalledOnce();
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });
});
