// "Set up" of an external engine in the desktop host: the address goes to the system's opener,
// and the page stays where it is.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun, PRIVATE_ORIGIN, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);
const SETUP = 'https://values.kestrine.example/setup';

describe.skipIf(!HOST_BIN || !API_PORT)('resonance in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  it('sends the set-up address of an external engine to the system browser', async () => {
    host = await HostRun.start({ secretService: true });
    await host.press("Let's go");
    await host.typeInto('input[aria-label="Your name"]', 'Wren Ashby');
    await host.press('Enter the Kestrine');
    await host.showing('Connect');

    const playerId = await host.cdp.evaluate<string>("localStorage.getItem('ks.player.id')");
    // Start at the engine rather than with the welcome screen, as a member may choose.
    await host.cdp.evaluate(`(() => {
      const settings = { mirrorLocalVideo: true, openWithWelcomeScreen: false };
      const mirror = { playerId: ${JSON.stringify(playerId)}, settings, chosen: ['openWithWelcomeScreen'], updatedAt: Date.now() };
      localStorage.setItem('ks.settings.member', JSON.stringify(mirror));
      location.assign('/resonance/external?key=Values');
    })()`);
    await host.showing('Values');
    await host.press('Set up');
    await until('the opener', async () => (host!.opened().includes(SETUP) ? true : undefined));
    expect(host.opened()).toEqual([SETUP]);
    expect(await host.cdp.evaluate('location.origin')).toBe(PRIVATE_ORIGIN);
    await host.screenshot('host-resonance-setup.png');
  });
});
