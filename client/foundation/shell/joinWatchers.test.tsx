import { renderHook, waitFor } from '@testing-library/react';
import { useJoinLinkWatchers, type JoinFeeds } from './joinWatchers';

const feeds = (overrides: Partial<JoinFeeds>): JoinFeeds => ({
  deepLink: null,
  startToken: null,
  loadPendingToken: async () => null,
  joiningCircle: null,
  claimJoinPresentation: () => true,
  ...overrides,
});

describe('useJoinLinkWatchers', () => {
  it('opens the join screen once per deep-link delivery, even for the same token', () => {
    const open = vi.fn();
    const { rerender } = renderHook((f: JoinFeeds) => useJoinLinkWatchers(f, open), {
      initialProps: feeds({ deepLink: { token: 'a/b', seq: 1 } }),
    });
    rerender(feeds({ deepLink: { token: 'a/b', seq: 1 } }));
    rerender(feeds({ deepLink: { token: 'a/b', seq: 2 } }));
    expect(open.mock.calls).toEqual([['/join/a%2Fb'], ['/join/a%2Fb']]);
  });

  it('opens the start token or the pending link only when the presentation is claimed', async () => {
    const open = vi.fn();
    const claim = vi.fn((token: string) => token !== 'taken');
    const { rerender } = renderHook((f: JoinFeeds) => useJoinLinkWatchers(f, open), {
      initialProps: feeds({ startToken: 'taken', claimJoinPresentation: claim }),
    });
    rerender(
      feeds({
        startToken: null,
        claimJoinPresentation: claim,
        loadPendingToken: async () => 'stored',
      }),
    );
    await waitFor(() => expect(open).toHaveBeenCalledWith('/join/stored'));
    expect(open).toHaveBeenCalledTimes(1);
  });

  it('ignores a pending link that cannot be read', async () => {
    const open = vi.fn();
    renderHook(() =>
      useJoinLinkWatchers(feeds({ loadPendingToken: () => Promise.reject(new Error('x')) }), open),
    );
    await Promise.resolve();
    expect(open).not.toHaveBeenCalled();
  });

  it('opens a joining circle once per circle', () => {
    const open = vi.fn();
    const { rerender } = renderHook((f: JoinFeeds) => useJoinLinkWatchers(f, open), {
      initialProps: feeds({ joiningCircle: 'c1' }),
    });
    rerender(feeds({ joiningCircle: 'c1' }));
    rerender(feeds({ joiningCircle: 'c2' }));
    rerender(feeds({ joiningCircle: 'c1' }));
    expect(open.mock.calls).toEqual([['/circle/c1'], ['/circle/c2']]);
  });
});
