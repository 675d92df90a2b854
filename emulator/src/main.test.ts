// The command line as ./dev uses it: loopback only, a free port on request, the data folder kept
// across restarts, a clean stop on SIGTERM.
import { spawn, type ChildProcess } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import Database from 'better-sqlite3';
import { afterEach, describe, expect, it } from 'vitest';
import { DATABASE_FILE } from './core/storage.ts';

const ENTRY = path.resolve(import.meta.dirname, '../bin/emulator.mjs');
const running = new Set<ChildProcess>();

interface Started {
  child: ChildProcess;
  base: string;
  line: string;
}

function start(args: string[]): Promise<Started> {
  const child = spawn(process.execPath, [ENTRY, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  running.add(child);
  return new Promise((resolve, reject) => {
    let out = '';
    let err = '';
    child.stdout!.on('data', (chunk) => {
      out += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (match) resolve({ child, base: match[1]!, line: out.trim() });
    });
    child.stderr!.on('data', (chunk) => (err += chunk));
    child.on('exit', (code) => reject(new Error(`emulator exited with ${code}: ${err}`)));
  });
}

function stop(child: ChildProcess): Promise<number | null> {
  return new Promise((resolve) => {
    child.once('exit', (code) => {
      running.delete(child);
      resolve(code);
    });
    child.kill('SIGTERM');
  });
}

function exitCode(args: string[]): Promise<{ code: number | null; stderr: string }> {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [ENTRY, ...args], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('exit', (code) => resolve({ code, stderr }));
  });
}

afterEach(() => {
  for (const child of running) child.kill('SIGKILL');
  running.clear();
});

const ping = (base: string) =>
  fetch(`${base}/api/mobile/ping`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ deviceId: 'device-kept' }),
  });

describe('emulator command line', () => {
  it('keeps its data in the data folder across restarts', async () => {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrine-emulator-'));
    try {
      for (let run = 0; run < 2; run++) {
        const { child, base, line } = await start(['--port', '0', '--data', dataDir]);
        expect(line).toContain(dataDir);
        expect((await ping(base)).status).toBe(200);
        expect(await stop(child)).toBe(0);
      }
      const db = new Database(path.join(dataDir, DATABASE_FILE), { readonly: true });
      expect(db.prepare('SELECT pings FROM devices WHERE id = ?').get('device-kept')).toEqual({
        pings: 2,
      });
      db.close();
    } finally {
      fs.rmSync(dataDir, { recursive: true, force: true });
    }
  }, 30_000);

  it('serves test control only when asked to', async () => {
    const plain = await start(['--port', '0']);
    expect((await fetch(`${plain.base}/__test/reset`, { method: 'POST' })).status).toBe(404);
    await stop(plain.child);
    const withControl = await start(['--port', '0', '--test-control']);
    expect((await fetch(`${withControl.base}/__test/reset`, { method: 'POST' })).status).toBe(204);
    await stop(withControl.child);
  }, 30_000);

  it('allows the origin schemes it is given', async () => {
    const { child, base } = await start(['--port', '0', '--allow-origin-scheme', 'other-app']);
    const response = await fetch(`${base}/api/mobile/reachable`, {
      headers: { origin: 'other-app://host' },
    });
    expect(response.headers.get('access-control-allow-origin')).toBe('other-app://host');
    await stop(child);
  }, 30_000);

  it('stops by itself when the process it was told to follow ends', async () => {
    const parent = spawn('sleep', ['60']);
    const { child } = await start(['--port', '0', '--stop-with-pid', String(parent.pid)]);
    const exited = new Promise<number | null>((resolve) => child.once('exit', resolve));
    parent.kill('SIGKILL');
    expect(await exited).toBe(0);
    running.delete(child);
  }, 30_000);

  it.each([[['--port', 'abc']], [['--port', '70000']], [['--bogus']], [['--stop-with-pid', 'x']]])(
    'refuses %j with exit code 2',
    async (args) => {
      const { code, stderr } = await exitCode(args);
      expect(code).toBe(2);
      expect(stderr).toContain('Usage');
    },
    30_000,
  );
});
