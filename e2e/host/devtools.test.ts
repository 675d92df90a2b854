// Nothing can attach to the host's engine unless a test build is asked to open its DevTools
// endpoint with KESTRINE_DEVTOOLS_PORT: inherited engine variables, engine switches and
// command-line switches are all ignored, and a normal build ignores the test switch too.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, sleep, until } from './hostRun';

// The normal build that `./dev build` leaves; the host suite checks it before the test build
// takes its place.
const NORMAL_HOST_BIN = process.env.KESTRINE_NORMAL_HOST_BIN ?? '';

async function answers(port: number): Promise<boolean> {
  try {
    await fetch(`http://127.0.0.1:${port}/json/version`);
    return true;
  } catch {
    return false;
  }
}

// Starts the host with every way of asking for a DevTools endpoint that must not work in that build,
// waits for its first page load, and tells which of those ports answered.
async function endpointsOpenedBy(bin: string, testSwitch: 'with the test switch' | 'without') {
  const dir = mkdtempSync(join(tmpdir(), 'kestrine-host-'));
  for (const sub of ['home', 'run']) mkdirSync(join(dir, sub), { mode: 0o700 });
  const [inherited, flags, argument, switched] = [39411, 39412, 39413, 39414];
  const child = spawn('xvfb-run', ['-a', 'dbus-run-session', '--', bin, `--remote-debugging-port=${argument}`], {
    env: HostRun.environment(dir, {
      KESTRINE_DEBUG: '1',
      QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${inherited}`,
      QTWEBENGINE_CHROMIUM_FLAGS: `--remote-debugging-port=${flags}`,
      ...(testSwitch === 'without' ? {} : { KESTRINE_DEVTOOLS_PORT: String(switched) }),
    }),
    detached: true,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += String(chunk)));
  try {
    await until('the first page load', async () => (stderr.includes('first page load finished') ? true : undefined), 60_000);
    const opened = [];
    for (const port of [inherited, flags, argument, switched]) if (await answers(port)) opened.push(port);
    return { opened, stderr };
  } finally {
    // The host writes into its folders as it starts, so remove them only once it has ended.
    const ended = new Promise((resolve) => child.once('exit', resolve));
    process.kill(-child.pid!, 'SIGTERM');
    await Promise.race([ended, sleep(10_000)]);
    rmSync(dir, { recursive: true, force: true, maxRetries: 5 });
  }
}

describe.skipIf(!HOST_BIN)('the DevTools endpoint of the test build', () => {
  it('stays closed without the test switch, whatever the environment asks for', async () => {
    const { opened, stderr } = await endpointsOpenedBy(HOST_BIN, 'without');
    expect(opened).toEqual([]);
    expect(stderr).not.toContain('DevTools listening');
  });
});

describe.skipIf(!NORMAL_HOST_BIN)('the DevTools endpoint of the normal build', () => {
  it('stays closed even when the test switch names a port', async () => {
    const { opened, stderr } = await endpointsOpenedBy(NORMAL_HOST_BIN, 'with the test switch');
    expect(opened).toEqual([]);
    expect(stderr).not.toContain('DevTools listening');
  });
});
