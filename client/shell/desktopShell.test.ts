import {
  buildDesktopShell,
  COMMAND_HOST_GLOBAL,
  desktopShell,
  isDesktopShell,
  openInBrowserUntilBack,
  SCRIPT_HOST_GLOBAL,
  SCRIPT_HOST_KIND,
  type DesktopShell,
  type Invoke,
} from './desktopShell';

function commandHost(invoke: Invoke): DesktopShell {
  const bridge = buildDesktopShell({ [COMMAND_HOST_GLOBAL]: { invoke } });
  if (!bridge) throw new Error('expected a bridge');
  return bridge;
}

describe('desktopShell outside a host', () => {
  it('is null in a plain browser page, and stays the same null', () => {
    expect(desktopShell()).toBeNull();
    expect(isDesktopShell()).toBe(false);
    (window as unknown as Record<string, unknown>)[COMMAND_HOST_GLOBAL] = { invoke: vi.fn() };
    expect(desktopShell()).toBeNull();
    delete (window as unknown as Record<string, unknown>)[COMMAND_HOST_GLOBAL];
  });

  it('ignores a global without an invoke function and a script object of another kind', () => {
    expect(buildDesktopShell({ [COMMAND_HOST_GLOBAL]: { invoke: 'no' } })).toBeNull();
    expect(buildDesktopShell({ [SCRIPT_HOST_GLOBAL]: { kind: 'other' } })).toBeNull();
  });
});

describe('the command host bridge', () => {
  it('sends the named arguments of the storage commands', async () => {
    const invoke = vi.fn<Invoke>().mockResolvedValue(null);
    const storage = commandHost(invoke).secureStorage!;
    await storage.set('ks.auth.token', 'ſecret');
    await storage.get('ks.auth.token');
    await storage.delete('ks.auth.token');
    expect(invoke.mock.calls).toEqual([
      ['secure_set', { key: 'ks.auth.token', value: 'ſecret' }],
      ['secure_get', { key: 'ks.auth.token' }],
      ['secure_delete', { key: 'ks.auth.token' }],
    ]);
  });

  it.each([
    ['null', null, null],
    ['undefined', undefined, null],
    ['an empty text', '', ''],
    ['a text', 'value', 'value'],
  ])('secure_get answering %s gives %j', async (_what, answer, expected) => {
    const storage = commandHost(vi.fn<Invoke>().mockResolvedValue(answer)).secureStorage!;
    await expect(storage.get('missing')).resolves.toBe(expected);
  });

  it('passes storage failures on unchanged', async () => {
    const storage = commandHost(
      vi.fn<Invoke>().mockRejectedValue('The keyring is locked'),
    ).secureStorage!;
    await expect(storage.get('k')).rejects.toBe('The keyring is locked');
    await expect(storage.set('k', 'v')).rejects.toBe('The keyring is locked');
    await expect(storage.delete('k')).rejects.toBe('The keyring is locked');
  });

  it('asks for an update with the current changeset', async () => {
    const invoke = vi.fn<Invoke>().mockResolvedValue(null);
    await commandHost(invoke).updateNow(888);
    expect(invoke).toHaveBeenCalledWith('update_now', { currentChangeset: 888 });
  });

  it('turns every update failure into an error object with the host text', async () => {
    const notStamped =
      'This build is not stamped with a changeset, so it cannot tell which build is newer.';
    const fromText = commandHost(vi.fn<Invoke>().mockRejectedValue(notStamped)).updateNow(0);
    await expect(fromText).rejects.toBeInstanceOf(Error);
    await expect(fromText).rejects.toHaveProperty('message', notStamped);

    const original = new Error('No newer build is published for this platform yet.');
    await expect(
      commandHost(vi.fn<Invoke>().mockRejectedValue(original)).updateNow(1),
    ).rejects.toBe(original);

    await expect(
      commandHost(vi.fn<Invoke>().mockRejectedValue(42)).updateNow(1),
    ).rejects.toHaveProperty('message', '42');
  });

  it('delivers no pending links itself and opens pages as new windows', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const bridge = commandHost(vi.fn<Invoke>());
    expect(bridge.takePendingDeepLink).toBeNull();
    bridge.openInBrowser('https://example.org/help');
    expect(open).toHaveBeenCalledWith('https://example.org/help', '_blank', 'noopener');
    open.mockRestore();
  });
});

describe('the script-object host bridge', () => {
  it('forwards to the script object', async () => {
    const script = {
      kind: SCRIPT_HOST_KIND,
      secureStorage: {
        get: vi.fn().mockResolvedValue('v'),
        set: vi.fn().mockResolvedValue(undefined),
        delete: vi.fn().mockResolvedValue(undefined),
      },
      takePendingDeepLink: vi.fn().mockResolvedValue('kestrine://join/x'),
      updateNow: vi.fn().mockResolvedValue(undefined),
    };
    const bridge = buildDesktopShell({ [SCRIPT_HOST_GLOBAL]: script })!;
    expect(bridge.kind).toBe(SCRIPT_HOST_KIND);
    await expect(bridge.secureStorage!.get('k')).resolves.toBe('v');
    await bridge.secureStorage!.set('k', 'w');
    await bridge.secureStorage!.delete('k');
    await expect(bridge.takePendingDeepLink!()).resolves.toBe('kestrine://join/x');
    await bridge.updateNow(7);
    expect(script.secureStorage.set).toHaveBeenCalledWith('k', 'w');
    expect(script.secureStorage.delete).toHaveBeenCalledWith('k');
    expect(script.updateNow).toHaveBeenCalledWith(7);
  });

  it('turns an update failure into an error object with the host text', async () => {
    const bridge = buildDesktopShell({
      [SCRIPT_HOST_GLOBAL]: {
        kind: SCRIPT_HOST_KIND,
        takePendingDeepLink: vi.fn(),
        updateNow: vi.fn().mockRejectedValue('No newer build is published for this platform yet.'),
      },
    })!;
    const update = bridge.updateNow(7);
    await expect(update).rejects.toBeInstanceOf(Error);
    await expect(update).rejects.toHaveProperty(
      'message',
      'No newer build is published for this platform yet.',
    );
  });

  it('has no secure storage when the script object offers none', () => {
    const bridge = buildDesktopShell({
      [SCRIPT_HOST_GLOBAL]: { kind: SCRIPT_HOST_KIND, takePendingDeepLink: vi.fn() },
    });
    expect(bridge?.secureStorage).toBeNull();
  });
});

describe('openInBrowserUntilBack', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function openAndWatch() {
    const bridge = { openInBrowser: vi.fn() } as unknown as DesktopShell;
    let done = false;
    void openInBrowserUntilBack(bridge, 'https://example.org/').then(() => {
      done = true;
    });
    return { bridge, isDone: () => done };
  }

  it('waits for the page to lose and regain the focus', async () => {
    const { bridge, isDone } = openAndWatch();
    expect(bridge.openInBrowser).toHaveBeenCalledWith('https://example.org/');
    window.dispatchEvent(new Event('blur'));
    await vi.advanceTimersByTimeAsync(60_000);
    expect(isDone()).toBe(false);
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(0);
    expect(isDone()).toBe(true);
  });

  it('does not finish on a focus without a blur before it', async () => {
    const { isDone } = openAndWatch();
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(1999);
    expect(isDone()).toBe(false);
  });

  it('gives up waiting after 2000 ms when the browser never took the focus', async () => {
    const { isDone } = openAndWatch();
    await vi.advanceTimersByTimeAsync(1999);
    expect(isDone()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(isDone()).toBe(true);
  });
});
