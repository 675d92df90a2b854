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
    const { playerId } = await host.signUp('Wren Ashby');
    await host.startAt(playerId, '/resonance/external?key=Values');
    await host.showing('Values');
    await host.press('Set up');
    await until('the opener', async () => (host!.opened().includes(SETUP) ? true : undefined));
    expect(host.opened()).toEqual([SETUP]);
    expect(await host.cdp.evaluate('location.origin')).toBe(PRIVATE_ORIGIN);
    await host.screenshot('host-resonance-setup.png');
  });
});
