// A join link opens the join screen of the signed-in member's window: given to a second launch, once
// for every delivery, even of the same link; given to the launch that starts Kestrine, once it is up.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, until } from './hostRun';

const TOKEN = 'Ab3_-xYz0123456789QrS';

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

  it('opens the join screen for each delivery of the same link', async () => {
    await home();
    expect(await host.cdp.evaluate("localStorage.getItem('ks.auth.token')")).toBeNull();

    expect((await host.secondLaunch([`kestrine://join/${TOKEN}`])).code).toBe(0);
    await at(`/join/${TOKEN}`);

    await host.cdp.evaluate(
      "window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowLeft', altKey: true }))",
    );
    await home();
    expect((await host.secondLaunch([`kestrine://join/${TOKEN}`])).code).toBe(0);
    await at(`/join/${TOKEN}`);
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
