import { spawn, type ChildProcess } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// The service emulator with its test control, on a free loopback port (or the one given), for one
// test file.

const EMULATOR = fileURLToPath(new URL('../../emulator/bin/emulator.mjs', import.meta.url));

export interface RunningEmulator {
  url: string;
  /** A service call as a member makes it (with their token) or as a visitor (without). */
  service: (method: string, path: string, token?: string, body?: unknown) => Promise<unknown>;
  /** The test control: a second member's doings, the clock, forced failures. */
  control: (method: 'GET' | 'POST', path: string, body?: unknown) => Promise<unknown>;
  close: () => Promise<void>;
}

export async function startEmulator(port = 0): Promise<RunningEmulator> {
  const child = spawn(process.execPath, [EMULATOR, '--port', String(port), '--test-control'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await listeningAddress(child);
  const service = async (method: string, path: string, token?: string, body?: unknown) => {
    const response = await fetch(url + path, {
      method,
      headers: {
        ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    if (!response.ok) throw new Error(`${method} ${path} answered ${response.status}: ${text}`);
    return text ? JSON.parse(text) : undefined;
  };
  const control = (method: 'GET' | 'POST', path: string, body?: unknown) => service(method, path, undefined, body);
  const close = () =>
    new Promise<void>((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', () => resolve());
      child.kill('SIGTERM');
    });
  return { url, service, control, close };
}

function listeningAddress(child: ChildProcess): Promise<string> {
  return new Promise((resolve, reject) => {
    let seen = '';
    child.stdout!.on('data', (chunk: Buffer) => {
      seen += chunk.toString();
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(seen);
      if (match) resolve(match[1]!);
    });
    child.once('exit', (code) => reject(new Error(`the emulator ended (${code}) before listening`)));
  });
}
