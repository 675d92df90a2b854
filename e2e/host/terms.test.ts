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
    await host.press("Let's go");
    await host.typeInto('input[aria-label="Your name"]', 'Wren Ashby');
    await host.press('Enter the Kestrine');
    await host.showing('Connect');
    const token = (await host.secureGet('ks.auth.token'))!;
    const playerId = await host.cdp.evaluate<string>("localStorage.getItem('ks.player.id')");

    // Start at the list rather than with the welcome screen, as a member may choose.
    await host.cdp.evaluate(`(() => {
      const settings = { mirrorLocalVideo: true, openWithWelcomeScreen: false };
      const mirror = { playerId: ${JSON.stringify(playerId)}, settings, chosen: ['openWithWelcomeScreen'], updatedAt: Date.now() };
      localStorage.setItem('ks.settings.member', JSON.stringify(mirror));
      location.assign('/resonance/interests');
    })()`);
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
