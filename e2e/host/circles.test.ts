// A member's circles in the desktop host: after a restart the tab shows the circles from the
// device's cache at once, while the service's first answer is still held back.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('circles in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  const shelfText = (shelf: string) =>
    host!.cdp.evaluate<string>(
      `document.querySelector(${JSON.stringify(`section[aria-label="${shelf}"]`)})?.innerText ?? ''`,
    );
  const onShelf = (shelf: string, name: string) => async () =>
    (await shelfText(shelf)).includes(name) ? true : undefined;

  it('shows a joined circle from the cache after a restart while the first answer is held back', async () => {
    host = await HostRun.start({ secretService: true });
    const { token, playerId } = await host.signUp('Wren Ashby');
    const [identity] = (await emulator.service('GET', '/api/mobile/identities', token)) as { id: string }[];
    await emulator.service('POST', '/api/mobile/circles', token, {
      name: 'Night Market',
      type: 'Community',
      visibility: 'Public',
      parentCircleId: null,
      identityId: identity!.id,
    });
    await host.startAt(playerId, '/circles');
    await host.showing('Circles');
    await until('the circle on its shelf', onShelf('Communities', 'Night Market'));

    // As the desktop session ends it, then the same user folders again.
    const dir = host.dir;
    process.kill(await host.hostProcessId(), 'SIGTERM');
    expect(await host.waitForExit()).toBe(0);
    await host.stop({ keepDir: true });
    await emulator.control('POST', '/__test/force', {
      path: '/api/mobile/circles',
      method: 'GET',
      status: 200,
      body: { items: [], nextCursor: null },
      delayMs: 60_000,
      times: 5,
    });
    try {
      host = await HostRun.start({ secretService: true, dir });
      await host.showing('Connect');
      await host.startAt(playerId, '/circles');
      await host.showing('Circles');
      await until('the cached circle on its shelf', onShelf('Communities', 'Night Market'));
      await host.screenshot('host-circles-cached.png');
    } finally {
      await emulator.control('POST', '/__test/reset');
    }
  });
});
