// For tests against the real service emulator (../emulator): starts one on a free port with its
// test control on and an in-memory store, and stops it again.
import { spawn } from 'node:child_process';
import path from 'node:path';

const EMULATOR_ENTRY = path.resolve(import.meta.dirname, '../../../emulator/bin/emulator.mjs');

export interface TestEmulator {
  base: string;
  /** A newly registered member: player id, token and the default identity's id. */
  member(nickname: string): Promise<EmulatedMember>;
  control(what: string, body?: unknown): Promise<void>;
  call<T>(method: string, route: string, body?: unknown, token?: string): Promise<T>;
  stop(): Promise<void>;
}

export interface EmulatedMember {
  id: string;
  token: string;
  identityId: string;
}

// One emulator for a test file: started before its tests (the caller points the client's service
// address at `base` in `onStarted`), its test state reset after each test, stopped after the last.
export function emulatorForThisFile(onStarted: (base: string) => void): () => TestEmulator {
  let emulator: TestEmulator | undefined;
  beforeAll(async () => {
    emulator = await startEmulator();
    onStarted(emulator.base);
  }, 30_000);
  afterEach(() => emulator?.control('reset'));
  afterAll(() => emulator?.stop());
  return () => {
    if (!emulator) throw new Error('the emulator starts before the first test');
    return emulator;
  };
}

export async function startEmulator(): Promise<TestEmulator> {
  const child = spawn(process.execPath, [EMULATOR_ENTRY, '--port', '0', '--test-control'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const base = await new Promise<string>((resolve, reject) => {
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (match) resolve(match[1]!);
    });
    child.stderr.on('data', (chunk) => (err += chunk));
    child.on('exit', (code) => reject(new Error(`the emulator exited with ${code}: ${err}`)));
  });

  async function call<T>(method: string, route: string, body?: unknown, token?: string) {
    const response = await fetch(base + route, {
      method,
      headers: {
        ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${route} answered ${response.status}`);
    const text = await response.text();
    return (text ? JSON.parse(text) : undefined) as T;
  }

  async function member(nickname: string): Promise<EmulatedMember> {
    const player = await call<{ uniquePlayerId: string; token: string }>(
      'POST',
      '/api/mobile/register',
      { nickname, deviceId: `device-${nickname}` },
    );
    const identities = await call<{ id: string }[]>(
      'GET',
      '/api/mobile/identities',
      undefined,
      player.token,
    );
    return { id: player.uniquePlayerId, token: player.token, identityId: identities[0]!.id };
  }

  return {
    base,
    member,
    call,
    control: async (what, body) => {
      await call('POST', `/__test/${what}`, body);
    },
    stop: async () => {
      if (child.exitCode !== null) return;
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await exited;
    },
  };
}
