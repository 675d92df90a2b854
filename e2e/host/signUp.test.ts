// A newcomer in the desktop host gets in by nickname alone, and is still signed in after the app
// is started again: the token comes back from the Secret Service, not from the page's storage.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('signing up in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  it('registers by nickname and stays signed in across a restart', async () => {
    host = await HostRun.start({ secretService: true });
    const { token } = await host.signUp('Wren Ashby');
    expect(token).toMatch(/.{20,}/);
    expect(await host.cdp.evaluate("localStorage.getItem('ks.auth.token')")).toBeNull();
    expect(await host.cdp.evaluate("localStorage.getItem('ks.player.nickname')")).toBe('Wren Ashby');

    // As the desktop session ends it: a termination signal, then the same user folders again.
    const dir = host.dir;
    process.kill(await host.hostProcessId(), 'SIGTERM');
    expect(await host.waitForExit()).toBe(0);
    await host.stop({ keepDir: true });
    host = await HostRun.start({ secretService: true, dir });
    // A signed-in start opens with the welcome screen first; going on shows home.
    await host.showing('Find your people.');
    expect(await host.cdp.evaluate('location.pathname')).toBe('/welcome');
    await host.press("Let's go");
    await host.showing('Connect');
    expect(await host.secureGet('ks.auth.token')).toBe(token);
  });
});
