// The tray icon under a real tray host (trayer): its menu opens on the secondary click only,
// "Open Kestrine" brings the hidden window back and "Quit" ends the process with code 0.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, sleep, until, type WindowInfo } from './hostRun';

describe.skipIf(!HOST_BIN)('the tray icon', () => {
  let host: HostRun;

  beforeAll(async () => {
    host = await HostRun.start({ tray: true });
  });
  afterAll(async () => host?.stop());

  const trayIcon = () =>
    until('the tray icon', async () => (await host.windows()).find((w) => !w.topLevel && w.viewable && w.width <= 64));
  const openMenu = async (): Promise<WindowInfo | undefined> =>
    (await host.windows()).find((w) => w.topLevel && w.overrideRedirect && w.viewable && w.height > 20);

  // Under load the menu can close again before the click reaches it (the click then fails, or
  // lands on nothing), so the whole gesture is repeated until its effect shows.
  async function chooseFromMenu(item: 'Open Kestrine' | 'Quit', happened: () => Promise<boolean>): Promise<void> {
    await until(`"${item}" from the tray menu`, async () => {
      const icon = await trayIcon();
      await host.probe('click', String(icon.id), '8', '8', '3');
      const menu = await until('the tray menu', openMenu, 2_000);
      // Two items of equal height: "Open Kestrine" in the top half, "Quit" in the bottom half.
      const y = item === 'Open Kestrine' ? Math.round(menu.height / 4) : Math.round((menu.height * 3) / 4);
      await host.probe('click', String(menu.id), String(Math.round(menu.width / 2)), String(y), '1');
      return until('the effect', async () => ((await happened()) ? true : undefined), 2_000);
    }, 30_000);
  }

  it('sits in the tray and opens no menu on the primary click', async () => {
    const icon = await trayIcon();
    await host.probe('click', String(icon.id), '8', '8', '1');
    await sleep(500);
    expect(await openMenu()).toBeUndefined();
  });

  it('"Open Kestrine" shows the hidden window again', async () => {
    await host.probe('close', String((await host.mainWindow()).id));
    await until('the window to hide', async () => ((await host.mainWindow()).viewable ? undefined : true));
    await chooseFromMenu('Open Kestrine', async () => (await host.mainWindow()).viewable);
    expect(await host.cdp.evaluate('document.visibilityState')).toBe('visible');
  });

  it('"Quit" ends the process with exit code 0', async () => {
    await chooseFromMenu('Quit', async () => host.exitCode !== undefined);
    expect(await host.waitForExit()).toBe(0);
  });
});
