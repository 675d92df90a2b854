// The tray icon under a real tray host (trayer): its menu opens on the secondary click only,
// "Open Kestrine" brings the hidden window back and "Quit" ends the process with code 0.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, sleep } from './hostRun';

describe.skipIf(!HOST_BIN)('the tray icon', () => {
  let host: HostRun;

  beforeAll(async () => {
    host = await HostRun.start({ tray: true });
  });
  afterAll(async () => host?.stop());

  it('sits in the tray and opens no menu on the primary click', async () => {
    const icon = await host.trayIcon();
    await host.probe('click', String(icon.id), '8', '8', '1');
    await sleep(500);
    expect(await host.openTrayMenu()).toBeUndefined();
  });

  it('"Open Kestrine" shows the hidden window again', async () => {
    await host.closeToTray();
    await host.chooseFromTrayMenu('Open Kestrine', async () => (await host.mainWindow()).viewable);
    expect(await host.cdp.evaluate('document.visibilityState')).toBe('visible');
  });

  it('"Quit" ends the process with exit code 0', async () => {
    await host.chooseFromTrayMenu('Quit', async () => host.exitCode !== undefined);
    expect(await host.waitForExit()).toBe(0);
  });
});
