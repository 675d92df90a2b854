// A join link opens the join screen of the signed-in member's window: given to a second launch, once
// for every delivery, even of the same link; handed over by the desktop's own xdg-open through the
// desktop entry the host wrote; given to the launch that starts Kestrine, once it is up.
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, until } from './hostRun';

const TOKEN = 'Ab3_-xYz0123456789QrS';
const ICONS = resolve(dirname(fileURLToPath(import.meta.url)), '../../host/resources/icons');
const run = promisify(execFile);

// A stored session as an earlier run of the client would have left it before the credential store
// was there: the client moves the token into the Secret Service when it first reads it.
const signIn = `(() => {
  localStorage.setItem('ks.player.id', 'p-e2e');
  localStorage.setItem('ks.auth.token', 'e2e-token');
  localStorage.setItem('ks.auth.issuedAt', String(Date.now()));
  localStorage.setItem('ks.player.nickname', 'Wren');
  localStorage.setItem('ks.settings.member', JSON.stringify({
    playerId: 'p-e2e',
    settings: { mirrorLocalVideo: true, openWithWelcomeScreen: false },
    chosen: [],
    updatedAt: Date.now(),
  }));
  location.reload();
})()`;

describe.skipIf(!HOST_BIN)('join links in the host', () => {
  let host: HostRun;

  beforeAll(async () => {
    host = await HostRun.start({ secretService: true });
    await host.cdp.evaluate(signIn).catch(() => undefined);
  });
  afterAll(async () => host?.stop());

  const pathname = () => host.cdp.evaluate<string>('location.pathname').catch(() => '');
  const at = (path: string) =>
    until(`the page at ${path}`, async () => ((await pathname()) === path ? true : undefined));

  const home = () => host.showing('Connect');
  const goBack = () =>
    host.cdp.evaluate("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowLeft', altKey: true }))");

  it('opens the join screen for each delivery of the same link', async () => {
    await home();
    expect(await host.cdp.evaluate("localStorage.getItem('ks.auth.token')")).toBeNull();

    expect((await host.secondLaunch([`kestrine://join/${TOKEN}`])).code).toBe(0);
    await at(`/join/${TOKEN}`);

    await goBack();
    await home();
    expect((await host.secondLaunch([`kestrine://join/${TOKEN}`])).code).toBe(0);
    await at(`/join/${TOKEN}`);
  });

  describe('through the desktop entry', () => {
    const dataHome = () => join(host.dir, 'home/.local/share');
    const entryFile = () => join(dataHome(), 'applications/com.tamselworks.kestrine.desktop.desktop');
    const entryKey = (key: string) =>
      readFileSync(entryFile(), 'utf8').match(new RegExp(`^${key}=(.*)$`, 'm'))?.[1];

    it('is a valid launcher with its icon installed and the window class it names', async () => {
      const validated = await run('desktop-file-validate', [entryFile()]);
      expect(validated.stdout + validated.stderr).toBe('');

      expect(entryKey('Icon')).toBe('kestrine');
      for (const size of [32, 64, 128, 256, 512]) {
        const installed = join(dataHome(), `icons/hicolor/${size}x${size}/apps/kestrine.png`);
        expect(readFileSync(installed).equals(readFileSync(join(ICONS, `kestrine-${size}.png`))), installed).toBe(true);
      }

      expect((await host.mainWindow()).wmClass[1]).toBe(entryKey('StartupWMClass'));
    });

    // Debian's xdg-open outside a desktop environment reads the default handler from mimeapps.list
    // and the entry's Exec line itself, and takes a quoted program path for a name with quotes.
    it('opens the join screen for a link the generic xdg-open hands over', async () => {
      await goBack();
      await home();
      const env = {
        ...HostRun.environment(host.dir),
        ...host.screen(),
        // Rather than falling back to a browser, fail if the entry does not take the link.
        BROWSER: 'false',
      };
      await run('/usr/bin/xdg-open', [`kestrine://join/${TOKEN}`], { env });
      await at(`/join/${TOKEN}`);
    });
  });

  // The host hands such a link over at the first page load, before the client listens for links.
  it('opens the join screen for a link that starts Kestrine', async () => {
    // Only the host is asked to end, so that it quits in order (keeping the session's local
    // storage) before its display goes away.
    process.kill(await host.hostProcessId(), 'SIGTERM');
    expect(await host.waitForExit()).toBe(0);
    await host.stop({ keepDir: true });
    host = await HostRun.start({ dir: host.dir, secretService: true, args: [`kestrine://join/${TOKEN}`] });
    await at(`/join/${TOKEN}`);
  });
});
