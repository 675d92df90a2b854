// Nothing can attach to the host's engine unless a test build is asked to open its DevTools
// endpoint with KESTRINE_DEVTOOLS_PORT: inherited engine variables, engine switches and
// command-line switches are all ignored.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, until } from './hostRun';

async function answers(port: number): Promise<boolean> {
  try {
    await fetch(`http://127.0.0.1:${port}/json/version`);
    return true;
  } catch {
    return false;
  }
}

describe.skipIf(!HOST_BIN)('the DevTools endpoint', () => {
  it('stays closed without the test switch, whatever the environment asks for', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'kestrine-host-'));
    for (const sub of ['home', 'run']) mkdirSync(join(dir, sub), { mode: 0o700 });
    const [inherited, flags, argument] = [39411, 39412, 39413];
    const child = spawn(
      'xvfb-run',
      ['-a', 'dbus-run-session', '--', HOST_BIN, `--remote-debugging-port=${argument}`],
      {
        env: HostRun.environment(dir, {
          KESTRINE_DEBUG: '1',
          QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${inherited}`,
          QTWEBENGINE_CHROMIUM_FLAGS: `--remote-debugging-port=${flags}`,
        }),
        detached: true,
        stdio: ['ignore', 'ignore', 'pipe'],
      },
    );
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += String(chunk)));
    try {
      await until('the first page load', async () => (stderr.includes('first page load finished') ? true : undefined), 60_000);
      expect(await answers(inherited)).toBe(false);
      expect(await answers(flags)).toBe(false);
      expect(await answers(argument)).toBe(false);
      expect(stderr).not.toContain('DevTools listening');
    } finally {
      process.kill(-child.pid!, 'SIGTERM');
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
