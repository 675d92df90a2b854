// A member's interests in the desktop host: a term added elsewhere while the window waits in the
// tray shows as soon as the window is back, without the member asking for it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun, sleep, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('interests in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  const shows = (name: string) =>
    host!.cdp.evaluate<boolean>(
      `[...document.querySelectorAll('button')].some((b) => b.getAttribute('aria-label') === ${JSON.stringify(
        `Take ${name} off your list`,
      )})`,
    );

  it('shows a term added while the window was in the tray once it is restored', async () => {
    host = await HostRun.start({ tray: true, secretService: true });
    const { token, playerId } = await host.signUp('Wren Ashby');
    await host.startAt(playerId, '/resonance/interests');
    await host.showing('Interests');
    await until('the empty list', async () =>
      (await host!.cdp.evaluate<string>('document.body.innerText')).includes('No interests here yet.') ? true : undefined,
    );

    await host.closeToTray();
    await emulator.service('PUT', '/api/mobile/resonance/terms', token, {
      scopeKind: 'Member',
      scopeId: playerId,
      kind: 'Interest',
      locale: 'en',
      entries: [{ termId: 'i-psytrance', mode: 'Add', weight: 3 }],
    });
    // Nothing asks for the list while the window is hidden.
    await sleep(1_500);
    expect(await shows('Psytrance')).toBe(false);

    await host.chooseFromTrayMenu('Open Kestrine', async () => (await host!.mainWindow()).viewable);
    await until('the term added meanwhile', async () => ((await shows('Psytrance')) ? true : undefined));
    await host.screenshot('host-terms-restored.png');
  });
});
