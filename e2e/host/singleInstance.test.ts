// One Kestrine per user: simultaneous cold launches and the leftovers of a crashed instance.
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun, until } from './hostRun';

// Kestrine processes (not the engine's helpers) started with this run's runtime folder.
function hostsIn(dir: string): number[] {
  const mine = `XDG_RUNTIME_DIR=${join(dir, 'run')}`;
  return readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry))
    .filter((pid) => {
      try {
        return (
          readFileSync(`/proc/${pid}/comm`, 'utf8').trim() === 'kestrine' &&
          readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(mine)
        );
      } catch {
        return false;
      }
    })
    .map(Number);
}

describe.skipIf(!HOST_BIN)('the single-instance rule', () => {
  it('two cold launches at once give exactly one running instance', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'kestrine-host-'));
    const host = await HostRun.start({ dir, twice: true });
    try {
      const firstExit = await until('one copy to end', async () => {
        try {
          return readFileSync(join(dir, 'first-exit.txt'), 'utf8').trim();
        } catch {
          return undefined;
        }
      });
      expect(firstExit).toBe('0');
      expect(host.exitCode).toBeUndefined();
      expect(hostsIn(dir)).toEqual([await host.hostProcessId()]);
      expect((await host.secondLaunch([])).code).toBe(0);
    } finally {
      await host.stop();
    }
  });

  it('the leftovers of a crashed instance do not block the next start', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'kestrine-host-'));
    const crashed = await HostRun.start({ dir });
    const pid = await crashed.hostProcessId();
    process.kill(pid, 'SIGKILL');
    await crashed.stop({ keepDir: true });
    const next = await HostRun.start({ dir });
    try {
      expect(await next.hostProcessId()).not.toBe(pid);
      const launch = await next.secondLaunch(['kestrine://join/after-crash']);
      expect(launch.code).toBe(0);
    } finally {
      await next.stop();
    }
  });
});
