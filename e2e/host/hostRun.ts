// Starts the real Kestrine host under Xvfb with its DevTools test switch and drives its page over
// the DevTools protocol. Each run gets its own HOME and runtime folder, so runs never meet.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync, mkdirSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import WebSocket from 'ws';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const HOST_BIN = process.env.KESTRINE_HOST_BIN ?? '';
export const PROBE_BIN = join(ROOT, 'build/host-testing/kestrine_x11_probe');
export const PRIVATE_ORIGIN = 'kestrine-app://kestrine';

export function sleep(ms: number): Promise<void> {
  return new Promise((done) => setTimeout(done, ms));
}

export async function until<T>(what: string, probe: () => Promise<T | undefined>, timeoutMs = 20_000): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let last: unknown;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (error) {
      last = error;
    }
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}${last ? `: ${String(last)}` : ''}`);
}

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => (typeof address === 'object' && address ? done(address.port) : fail(new Error('no port'))));
    });
  });
}

// False when there is no such process (any more).
function signal(pid: number, name: NodeJS.Signals): boolean {
  try {
    process.kill(pid, name);
    return true;
  } catch {
    return false;
  }
}

// Raw DevTools protocol over one WebSocket.
export class Cdp {
  private next = 1;
  private waiting = new Map<number, { done: (v: any) => void; fail: (e: Error) => void }>();

  private constructor(private socket: WebSocket) {
    socket.on('message', (data) => {
      const message = JSON.parse(String(data));
      const call = this.waiting.get(message.id);
      if (!call) return;
      this.waiting.delete(message.id);
      if (message.error) call.fail(new Error(message.error.message));
      else call.done(message.result);
    });
  }

  static connect(url: string): Promise<Cdp> {
    return new Promise((done, fail) => {
      const socket = new WebSocket(url, { perMessageDeflate: false });
      socket.once('open', () => done(new Cdp(socket)));
      socket.once('error', fail);
    });
  }

  send(method: string, params: object = {}): Promise<any> {
    const id = this.next++;
    return new Promise((done, fail) => {
      this.waiting.set(id, { done, fail });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  // The expression's value; a thrown error or a rejected promise becomes a rejection here.
  async evaluate<T = unknown>(expression: string): Promise<T> {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      const detail = result.exceptionDetails.exception;
      throw new Error(String(detail?.value ?? detail?.description ?? result.exceptionDetails.text));
    }
    return result.result.value as T;
  }

  close(): void {
    this.socket.close();
  }
}

export interface Launch {
  code: number | null;
  stderr: string;
}

export interface WindowInfo {
  id: number;
  name: string;
  viewable: boolean;
  overrideRedirect: boolean;
  topLevel: boolean;
  x: number;
  y: number;
  width: number;
  height: number;
  wmClass: [instance: string, className: string];
}

export class HostRun {
  stderr = '';
  exitCode: number | null | undefined = undefined;
  cdp!: Cdp;
  private display = '';
  private xauthority = '';

  private constructor(
    private readonly process: ChildProcess,
    readonly port: number,
    readonly dir: string,
  ) {
    process.stderr?.on('data', (chunk) => (this.stderr += String(chunk)));
    process.stdout?.on('data', (chunk) => (this.stderr += String(chunk)));
    process.on('exit', (code) => (this.exitCode = code));
  }

  // The host's environment: a private HOME and runtime folder, and an xdg-open that only records
  // what the host asked it to open, so no real browser starts.
  static environment(dir: string, extra: Record<string, string> = {}): NodeJS.ProcessEnv {
    const env: NodeJS.ProcessEnv = {
      PATH: `${join(dir, 'bin')}:${process.env.PATH}`,
      HOME: join(dir, 'home'),
      XDG_RUNTIME_DIR: join(dir, 'run'),
      NO_AT_BRIDGE: '1',
      QT_QPA_PLATFORM: 'xcb',
      LANG: 'C.UTF-8',
      ...extra,
    };
    if (process.getuid?.() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
    return env;
  }

  // `twice` starts two copies at the same moment under one screen; the exit status of the first
  // copy to end is written to <dir>/first-exit.txt.
  // `secretService` starts gnome-keyring on the run's session bus, unlocked with a test password.
  static async start(
    options: {
      tray?: boolean;
      args?: string[];
      dir?: string;
      twice?: boolean;
      secretService?: boolean;
      /** More of the host's environment, such as flags for its web engine. */
      env?: Record<string, string>;
    } = {},
  ): Promise<HostRun> {
    const dir = options.dir ?? mkdtempSync(join(tmpdir(), 'kestrine-host-'));
    for (const sub of ['home', 'run', 'bin']) mkdirSync(join(dir, sub), { recursive: true, mode: 0o700 });
    chmodSync(join(dir, 'run'), 0o700);
    const opener = join(dir, 'bin/xdg-open');
    writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(dir, 'opened.txt')}"\n`);
    chmodSync(opener, 0o755);

    const port = await freePort();
    const displayFile = join(dir, 'display.txt');
    const script = [
      'printf "%s\\n%s\\n" "$DISPLAY" "$XAUTHORITY" > "$KESTRINE_E2E_DISPLAY_FILE"',
      options.tray ? 'trayer --edge top --align right --widthtype request --height 32 --SetDockType false &' : ':',
      options.secretService ? "printf kestrine-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null" : ':',
      options.twice ? `"$@" & "$@" & wait -n; echo $? > "${join(dir, 'first-exit.txt')}"; wait` : 'exec "$@"',
    ].join('\n');
    const child = spawn(
      'xvfb-run',
      ['-a', '-s', '-screen 0 1400x1000x24', 'dbus-run-session', '--', 'bash', '-c', script, 'bash', HOST_BIN,
        ...(options.args ?? [])],
      {
        env: HostRun.environment(dir, {
          ...options.env,
          KESTRINE_DEVTOOLS_PORT: String(port),
          KESTRINE_E2E_DISPLAY_FILE: displayFile,
        }),
        detached: true,
        stdio: ['ignore', 'pipe', 'pipe'],
      },
    );
    const run = new HostRun(child, port, dir);
    const page = await until('the Kestrine page in DevTools', async () => {
      if (run.exitCode !== undefined) return { exited: run.exitCode };
      const response = await fetch(`http://127.0.0.1:${port}/json/list`);
      const targets = (await response.json()) as { type: string; url: string; webSocketDebuggerUrl: string }[];
      return targets.find((t) => t.type === 'page' && t.url.startsWith(PRIVATE_ORIGIN));
    }, 60_000);
    if ('exited' in page) throw new Error(`the host exited with ${page.exited}: ${run.stderr}`);
    run.cdp = await Cdp.connect(page.webSocketDebuggerUrl);
    // The target may already show the app's address while the blank first document is still
    // the committed one, so wait for the app's own origin as well.
    await until('the page to finish loading', async () =>
      (await run.cdp.evaluate<boolean>(
        `location.origin === ${JSON.stringify(PRIVATE_ORIGIN)} && document.readyState === 'complete'`,
      ))
        ? true
        : undefined,
    );
    [run.display, run.xauthority] = readFileSync(displayFile, 'utf8').split('\n');
    return run;
  }

  // The host's own process id, from the lock file it holds.
  async hostProcessId(): Promise<number> {
    return until('the lock file', async () => this.lockedProcessId());
  }

  private lockedProcessId(): number | undefined {
    const lock = join(this.dir, 'run/com.tamselworks.kestrine.desktop.lock');
    return existsSync(lock) ? Number(readFileSync(lock, 'utf8').split('\n')[0]) : undefined;
  }

  // A second launch with the same user folders, as the desktop would start it for a link.
  secondLaunch(args: string[]): Promise<Launch> {
    return new Promise((done) => {
      const env = HostRun.environment(this.dir);
      const child = spawn(HOST_BIN, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
      let stderr = '';
      child.stderr.on('data', (chunk) => (stderr += String(chunk)));
      child.on('exit', (code) => done({ code, stderr }));
    });
  }

  // What a program needs to reach the run's screen.
  screen(): { DISPLAY: string; XAUTHORITY: string } {
    return { DISPLAY: this.display, XAUTHORITY: this.xauthority };
  }

  probe(...args: string[]): Promise<string> {
    return new Promise((done, fail) => {
      const child = spawn(PROBE_BIN, args, {
        env: { ...process.env, ...this.screen() },
        stdio: ['ignore', 'pipe', 'pipe'],
      });
      let out = '';
      let err = '';
      child.stdout.on('data', (chunk) => (out += String(chunk)));
      child.stderr.on('data', (chunk) => (err += String(chunk)));
      child.on('exit', (code) => (code === 0 ? done(out) : fail(new Error(`probe ${args.join(' ')}: ${err}`))));
    });
  }

  async windows(): Promise<WindowInfo[]> {
    const out = await this.probe('windows', String(await this.hostProcessId()));
    return out
      .split('\n')
      .filter(Boolean)
      .map((line) => JSON.parse(line) as WindowInfo);
  }

  async mainWindow(): Promise<WindowInfo> {
    return until('the main window', async () =>
      (await this.windows()).find((w) => w.topLevel && w.name === 'Kestrine' && !w.overrideRedirect),
    );
  }

  // The tray icon, once the tray host shows it.
  trayIcon(): Promise<WindowInfo> {
    return until('the tray icon', async () =>
      (await this.windows()).find((w) => !w.topLevel && w.viewable && w.width <= 64),
    );
  }

  async openTrayMenu(): Promise<WindowInfo | undefined> {
    return (await this.windows()).find((w) => w.topLevel && w.overrideRedirect && w.viewable && w.height > 20);
  }

  // Under load the menu can close again before the click reaches it (the click then fails, or
  // lands on nothing), so the whole gesture is repeated until its effect shows.
  async chooseFromTrayMenu(item: 'Open Kestrine' | 'Quit', happened: () => Promise<boolean>): Promise<void> {
    await until(`"${item}" from the tray menu`, async () => {
      const icon = await this.trayIcon();
      await this.probe('click', String(icon.id), '8', '8', '3');
      const menu = await until('the tray menu', () => this.openTrayMenu(), 2_000);
      // Two items of equal height: "Open Kestrine" in the top half, "Quit" in the bottom half.
      const y = item === 'Open Kestrine' ? Math.round(menu.height / 4) : Math.round((menu.height * 3) / 4);
      await this.probe('click', String(menu.id), String(Math.round(menu.width / 2)), String(y), '1');
      return until('the effect', async () => ((await happened()) ? true : undefined), 2_000);
    }, 30_000);
  }

  // Closes the main window as a window manager would; it then waits in the tray.
  async closeToTray(): Promise<void> {
    await this.probe('close', String((await this.mainWindow()).id));
    await until('the window to hide', async () => ((await this.mainWindow()).viewable ? undefined : true));
  }

  // Presses the page's button with exactly this text, once there is one.
  press(name: string): Promise<void> {
    const click = `(() => {
      const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === ${JSON.stringify(name)});
      button?.click();
      return Boolean(button);
    })()`;
    return until(`the button "${name}"`, async () =>
      (await this.cdp.evaluate<boolean>(click).catch(() => false)) ? true : undefined,
    ).then(() => undefined);
  }

  // Types into the first element the selector finds, as a keyboard would.
  async typeInto(selector: string, text: string): Promise<void> {
    await until(`the field ${selector}`, async () =>
      (await this.cdp.evaluate<boolean>(
        `(() => { const field = document.querySelector(${JSON.stringify(selector)}); field?.focus(); return Boolean(field); })()`,
      ))
        ? true
        : undefined,
    );
    await this.cdp.send('Input.insertText', { text });
  }

  // The page as the window shows it, kept in e2e/artifacts/ for a person to look at.
  async screenshot(name: string): Promise<void> {
    const { data } = (await this.cdp.send('Page.captureScreenshot', { format: 'png' })) as { data: string };
    mkdirSync(join(ROOT, 'e2e/artifacts'), { recursive: true });
    writeFileSync(join(ROOT, 'e2e/artifacts', name), Buffer.from(data, 'base64'));
  }

  // A newcomer gets in by nickname alone, as on first start; the session they are given.
  async signUp(nickname: string): Promise<{ token: string; playerId: string }> {
    await this.press("Let's go");
    await this.showing('Who are you now?');
    await this.typeInto('input[aria-label="Your name"]', nickname);
    await this.press('Enter the Kestrine');
    await this.showing('Connect');
    const token = (await this.secureGet('ks.auth.token')) ?? '';
    const playerId = await this.cdp.evaluate<string>("localStorage.getItem('ks.player.id')");
    return { token, playerId };
  }

  // Starts the page again at an address, rather than with the welcome screen, as a member may
  // choose to.
  async startAt(playerId: string, address: string): Promise<void> {
    await this.cdp.evaluate(`(() => {
      const settings = { mirrorLocalVideo: true, openWithWelcomeScreen: false };
      const mirror = { playerId: ${JSON.stringify(playerId)}, settings, chosen: ['openWithWelcomeScreen'], updatedAt: Date.now() };
      localStorage.setItem('ks.settings.member', JSON.stringify(mirror));
      location.assign(${JSON.stringify(address)});
    })()`);
  }

  // A secret as the page would read it from the credential store.
  secureGet(key: string): Promise<string | null> {
    return this.cdp.evaluate(`window.__KESTRINE_HOST__.invoke('secure_get', { key: ${JSON.stringify(key)} })`);
  }

  // Waits until the page's main heading reads exactly this.
  showing(heading: string): Promise<void> {
    const read = "document.querySelector('h1')?.textContent ?? ''";
    return until(`the heading "${heading}"`, async () =>
      (await this.cdp.evaluate<string>(read).catch(() => '')) === heading ? true : undefined,
    ).then(() => undefined);
  }

  opened(): string[] {
    const file = join(this.dir, 'opened.txt');
    return existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
  }

  // The host is asked first, so it quits in order (and writes the page's storage) while its screen
  // still exists; whatever of the run is left then ends with the process group.
  async stop(options: { keepDir?: boolean } = {}): Promise<void> {
    this.cdp?.close();
    if (this.exitCode === undefined && this.process.pid) {
      const group = -this.process.pid;
      const ended = (timeoutMs: number) => this.waitForExit(timeoutMs).then(() => true, () => false);
      const host = this.lockedProcessId() ?? 0;
      const quitInOrder = host > 0 && signal(host, 'SIGTERM') && (await ended(10_000));
      // Also ends helpers of the run such as the tray host.
      signal(group, 'SIGTERM');
      if (!quitInOrder && !(await ended(10_000))) signal(group, 'SIGKILL');
    }
    if (!options.keepDir) rmSync(this.dir, { recursive: true, force: true });
  }

  async waitForExit(timeoutMs = 10_000): Promise<number | null> {
    return until('the host to exit', async () => (this.exitCode !== undefined ? { code: this.exitCode } : undefined),
      timeoutMs).then((r) => r.code);
  }
}
