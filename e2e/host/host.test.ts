// The real host under Xvfb, driven over the DevTools protocol. Run by `./dev test host`, which
// builds the test host first and points KESTRINE_HOST_BIN at it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, PRIVATE_ORIGIN, sleep, until, type WindowInfo } from './hostRun';

const LISTEN_FOR_LINKS = `(() => {
  window.__links = [];
  window.addEventListener('ks-deep-link', (event) => window.__links.push(event.detail));
  return true;
})()`;

describe.skipIf(!HOST_BIN)('the desktop host', () => {
  let host: HostRun;

  beforeAll(async () => {
    host = await HostRun.start();
    await host.cdp.evaluate(LISTEN_FOR_LINKS);
  });
  afterAll(async () => host?.stop());

  const links = () => host.cdp.evaluate<string[]>('window.__links.splice(0)');
  const visibility = () => host.cdp.evaluate<string>('document.visibilityState');

  async function closeMainWindow(): Promise<void> {
    await host.probe('close', String((await host.mainWindow()).id));
    await until('the window to hide', async () => ((await visibility()) === 'hidden' ? true : undefined));
    expect((await host.mainWindow()).viewable).toBe(false);
  }

  it('serves the client from its private origin as a secure context', async () => {
    const page = await host.cdp.evaluate<Record<string, unknown>>(`({
      origin: location.origin,
      secure: isSecureContext,
      invoke: typeof window.__KESTRINE_HOST__?.invoke,
      root: !!document.getElementById('root'),
    })`);
    expect(page).toEqual({ origin: PRIVATE_ORIGIN, secure: true, invoke: 'function', root: true });
    const window = (await host.mainWindow()) as WindowInfo & { minWidth: number; minHeight: number };
    expect([window.width, window.height, window.minWidth, window.minHeight]).toEqual([1180, 820, 880, 600]);
  });

  it('hands a kestrine link from a second launch to the page exactly once', async () => {
    const link = 'kestrine://join/a"b\\c€';
    const launch = await host.secondLaunch([link]);
    expect(launch).toEqual({ code: 0, stderr: '' });
    await until('the link', async () => ((await host.cdp.evaluate<number>('window.__links.length')) ? true : undefined));
    await sleep(500);
    expect(await links()).toEqual([link]);
  });

  it('closing the window hides it, the process keeps running, and a link brings it back', async () => {
    await host.cdp.evaluate(`(() => {
      window.__visibility = [];
      document.addEventListener('visibilitychange', () => window.__visibility.push(document.visibilityState));
      return true;
    })()`);
    await closeMainWindow();
    expect(host.exitCode).toBeUndefined();
    expect((await host.secondLaunch(['kestrine://join/back'])).code).toBe(0);
    await until('the window to show', async () => ((await visibility()) === 'visible' ? true : undefined));
    expect((await host.mainWindow()).viewable).toBe(true);
    expect(await links()).toEqual(['kestrine://join/back']);
    expect(await host.cdp.evaluate('window.__visibility')).toEqual(['hidden', 'visible']);
  });

  it.each([
    ['no argument', []],
    ['another scheme', ['https://example.com/join/abc']],
    ['not a URL', ['join/abc']],
    ['two arguments', ['kestrine://join/a', 'kestrine://join/b']],
    ['an argument too long to hand over', [`kestrine://join/${'a'.repeat(70_000)}`]],
  ])('a second launch with %s delivers nothing and brings the window forward', async (_, args) => {
    await closeMainWindow();
    expect((await host.secondLaunch(args)).code).toBe(0);
    await until('the window to show', async () => ((await visibility()) === 'visible' ? true : undefined));
    await sleep(300);
    expect(await links()).toEqual([]);
  });

  it('drops an oversized link and says so on standard error', async () => {
    const launch = await host.secondLaunch([`kestrine://join/${'a'.repeat(9000)}`]);
    expect(launch.code).toBe(0);
    await until('the log line', async () => (host.stderr.includes('dropped a link: a link of') ? true : undefined));
    await sleep(300);
    expect(await links()).toEqual([]);
  });

  it('answers every address from the embedded files and fails paths that are not UTF-8', async () => {
    const statuses = await host.cdp.evaluate<Record<string, number | string>>(`(async () => {
      const get = (path) => new Promise((done) => {
        const request = new XMLHttpRequest();
        request.open('GET', path);
        request.onload = () => done(request.status + ' ' + request.getResponseHeader('content-type'));
        request.onerror = () => done('failed');
        request.send();
      });
      const script = document.querySelector('script[src]').getAttribute('src');
      const paths = ['/', '/join/abc', '/a%zz', '/%C3'];
      const answers = Object.fromEntries(await Promise.all(paths.map(async (path) => [path, await get(path)])));
      return { ...answers, script: await get(script) };
    })()`);
    expect(statuses).toEqual({
      '/': '200 text/html; charset=utf-8',
      '/join/abc': '200 text/html; charset=utf-8',
      // The engine escapes a stray "%" itself, so this reaches the host as a plain unknown path.
      '/a%zz': '200 text/html; charset=utf-8',
      '/%C3': 'failed',
      script: '200 text/javascript; charset=utf-8',
    });
  });

  it('grants permissions to its own page', async () => {
    expect(await host.cdp.evaluate('Notification.requestPermission()')).toBe('granted');
  });

  it('refuses commands outside the access list', async () => {
    for (const command of ['plugin:autostart|enable', 'open', 'eval', '']) {
      await expect(host.cdp.evaluate(`window.__KESTRINE_HOST__.invoke(${JSON.stringify(command)}, {})`)).rejects.toThrow(
        `command "${command}" is not allowed`,
      );
    }
  });

  it('lets no frame of another origin invoke anything', async () => {
    const result = await host.cdp.evaluate<{ fromFrame: string[]; fromTop: string }>(`new Promise((done) => {
      const replies = [];
      window.addEventListener('message', (event) => {
        if (event.data && event.data.kestrine === 'reply') replies.push(event.data.id);
      });
      const frame = document.createElement('iframe');
      frame.src = 'data:text/html,' + encodeURIComponent(
        '<script>parent.postMessage({ kestrine: "invoke", id: "from-frame", command: "nope", args: {} }, "*");' +
        'window.postMessage({ kestrine: "invoke", id: "frame-self", command: "nope", args: {} }, "*");' +
        'parent.postMessage(typeof window.__KESTRINE_HOST__, "*");</script>');
      document.body.appendChild(frame);
      setTimeout(async () => {
        let fromTop = '';
        try { await window.__KESTRINE_HOST__.invoke('nope', {}); } catch (error) { fromTop = String(error); }
        setTimeout(() => { frame.remove(); done({ fromFrame: replies.filter((id) => id === 'from-frame' || id === 'frame-self'), fromTop }); }, 300);
      }, 1000);
    })`);
    expect(result.fromFrame).toEqual([]);
    expect(result.fromTop).toBe('command "nope" is not allowed');
  });

  it('sends web and mail addresses to the system and never opens a window inside the app', async () => {
    await host.cdp.evaluate(`(() => {
      window.open('https://example.com/help', '_blank', 'noopener');
      window.open('mailto:someone@example.com');
      window.open('tel:+15551234');
      window.open('ftp://example.com/file');
      const link = document.createElement('a');
      link.href = 'https://example.com/blank';
      link.target = '_blank';
      document.body.appendChild(link);
      link.click();
      link.remove();
      return true;
    })()`);
    await host.cdp.evaluate(`location.href = 'https://example.com/away'`);
    await until('the opener', async () => (host.opened().length >= 4 ? true : undefined));
    await sleep(500);
    expect([...host.opened()].sort()).toEqual(
      ['https://example.com/away', 'https://example.com/blank', 'https://example.com/help', 'mailto:someone@example.com'],
    );
    expect(await host.cdp.evaluate('location.origin')).toBe(PRIVATE_ORIGIN);
    const targets = (await (await fetch(`http://127.0.0.1:${host.port}/json/list`)).json()) as { type: string }[];
    expect(targets.filter((t) => t.type === 'page')).toHaveLength(1);
  });
});
