// A member's people in the desktop host: a request that arrives while the window waits in the tray
// is under "Waiting for you" as soon as the window is back, without the member reloading.
import { afterAll, beforeAll, describe, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { registerMember } from '../support/session';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('connections in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  const waitingFor = () =>
    host!.cdp.evaluate<string>(
      `document.querySelector('section[aria-label="Waiting for you"]')?.innerText ?? ''`,
    );

  it('lists a request sent while the window was in the tray once it is shown again', async () => {
    host = await HostRun.start({ tray: true, secretService: true });
    const { playerId } = await host.signUp('Wren Ashby');
    await host.startAt(playerId, '/connections');
    await host.showing('Your people');
    await until('the empty list', async () =>
      (await host!.cdp.evaluate<string>('document.body.innerText')).includes('Nobody here yet.') ? true : undefined,
    );

    await host.closeToTray();
    const rook = await registerMember(emulator.url, 'Rook');
    await emulator.control('POST', '/__test/connections/act', {
      as: rook.playerId,
      action: 'request',
      targetPlayerId: playerId,
    });

    await host.chooseFromTrayMenu('Open Kestrine', async () => (await host!.mainWindow()).viewable);
    await until('the request under "Waiting for you"', async () =>
      (await waitingFor()).includes('Rook') ? true : undefined,
    );
    await host.screenshot('host-connections-restored.png');
  });
});
