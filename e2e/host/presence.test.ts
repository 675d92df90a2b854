// Presence in the desktop host. The host grants location to its own page without a prompt, so with
// a position set through DevTools switching on reports exactly that position. Under Xvfb there is
// no location service: without a set position the member is told within 20 s that no position
// was found, and nothing keeps spinning.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);
const AT = { latitude: 48.2082, longitude: 16.3738, accuracy: 25 };
const NO_FIX = 'Your phone could not find where you are.';

interface LogEntry {
  kind: 'report' | 'delete';
  latitude?: number;
  longitude?: number;
  accuracyMeters?: number | null;
}

describe.skipIf(!HOST_BIN || !API_PORT)('presence in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;
  let playerId = '';

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
    host = await HostRun.start({ secretService: true });
    ({ playerId } = await host.signUp('Wren Ashby'));
    await host.startAt(playerId, '/nearby/settings');
    await host.showing('Around you settings');
  }, 120_000);
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  const logOf = () => emulator.control('GET', `/__test/presence/log?playerId=${playerId}`) as Promise<LogEntry[]>;
  const text = () => host!.cdp.evaluate<string>('document.body.innerText');
  const spinning = () => host!.cdp.evaluate<boolean>(`Boolean(document.querySelector('[data-testid="spinner"]'))`);
  const switchState = () =>
    host!.cdp.evaluate<string | null>(`document.querySelector('[role="switch"]')?.getAttribute('aria-busy') === 'true'
      ? 'busy' : String(document.querySelector('[role="switch"]')?.checked ?? null)`);
  const flip = () => host!.cdp.evaluate(`document.querySelector('[role="switch"]').click()`);

  it('says no position was found when there is no location service, and stops waiting', async () => {
    await until('the switch', async () => ((await switchState()) === 'false' ? true : undefined));
    const started = Date.now();
    await flip();
    await until('the no-fix line', async () => ((await text()).includes(NO_FIX) ? true : undefined), 20_000);
    expect(Date.now() - started).toBeLessThan(20_000);
    await until('the switch to settle', async () => ((await switchState()) !== 'busy' ? true : undefined), 5_000);
    expect(await spinning()).toBe(false);
    expect((await logOf()).filter((entry) => entry.kind === 'report')).toEqual([]);
    await host!.screenshot('host-presence-no-fix.png');

    await flip();
    await until('presence off', async () => ((await switchState()) === 'false' ? true : undefined));
    await until('the delete', async () => ((await logOf()).at(-1)?.kind === 'delete' ? true : undefined));
  }, 60_000);

  it('reports the position the engine is given, without asking the member', async () => {
    await host!.cdp.send('Emulation.setGeolocationOverride', AT);
    await flip();
    await until('the report', async () => (await logOf()).find((entry) => entry.kind === 'report'));
    expect((await logOf()).filter((entry) => entry.kind === 'report')).toEqual([
      expect.objectContaining({ latitude: AT.latitude, longitude: AT.longitude, accuracyMeters: AT.accuracy }),
    ]);
    await until('the switch on', async () => ((await switchState()) === 'true' ? true : undefined));
    expect(await text()).toMatch(/On, as Wren Ashby\. /);
    expect(await text()).not.toContain(NO_FIX);
    await host!.screenshot('host-presence-on.png');
  }, 60_000);
});
