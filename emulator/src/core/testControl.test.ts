import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';

let emulator: Emulator;
let base: string;

beforeAll(async () => {
  emulator = buildEmulator({ testControl: true });
  await emulator.app.listen({ host: '127.0.0.1', port: 0 });
  base = `http://127.0.0.1:${(emulator.app.server.address() as AddressInfo).port}`;
});

afterAll(async () => {
  await emulator.app.close();
});

beforeEach(async () => {
  await control('reset');
});

async function control(what: string, body?: unknown) {
  const response = await fetch(`${base}/__test/${what}`, {
    method: 'POST',
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(response.ok, `control ${what}`).toBe(true);
  return response;
}

describe('forced answers', () => {
  it('answers the next call of a path as told, then as usual', async () => {
    await control('force', {
      path: '/api/mobile/reachable',
      status: 503,
      body: { error: 'Down for a moment.', code: 'maintenance', retryAfter: 5 },
    });
    const forced = await fetch(`${base}/api/mobile/reachable?x=1`);
    expect(forced.status).toBe(503);
    expect(await forced.json()).toEqual({
      error: 'Down for a moment.',
      code: 'maintenance',
      retryAfter: 5,
    });
    expect((await fetch(`${base}/api/mobile/reachable`)).status).toBe(204);
  });

  it('forces paths that have no route, raw text, empty bodies and a number of times', async () => {
    await control('force', { path: '/api/mobile/x', status: 404, text: 'Not here', times: 2 });
    for (let i = 0; i < 2; i++) {
      const response = await fetch(`${base}/api/mobile/x`);
      expect(response.status).toBe(404);
      expect(response.headers.get('content-type')).toMatch(/^text\/plain/);
      expect(await response.text()).toBe('Not here');
    }
    await control('force', { path: '/api/mobile/x', status: 200, text: '' });
    const empty = await fetch(`${base}/api/mobile/x`);
    expect(empty.status).toBe(200);
    expect(await empty.text()).toBe('');
    expect((await fetch(`${base}/api/mobile/x`)).status).toBe(404);
  });

  it('matches the method when one is given', async () => {
    await control('force', { path: '/api/mobile/reachable', method: 'POST', status: 500 });
    expect((await fetch(`${base}/api/mobile/reachable`)).status).toBe(204);
    const post = await fetch(`${base}/api/mobile/reachable`, { method: 'POST' });
    expect(post.status).toBe(500);
  });

  it('delays an answer, and forgets it when the caller gives up', async () => {
    await control('force', { path: '/api/mobile/reachable', status: 200, body: {}, delayMs: 300 });
    const started = Date.now();
    expect((await fetch(`${base}/api/mobile/reachable`)).status).toBe(200);
    expect(Date.now() - started).toBeGreaterThanOrEqual(280);

    await control('force', { path: '/api/mobile/reachable', status: 200, delayMs: 60_000 });
    await expect(
      fetch(`${base}/api/mobile/reachable`, { signal: AbortSignal.timeout(100) }),
    ).rejects.toThrow();
    expect((await fetch(`${base}/api/mobile/reachable`)).status).toBe(204);
  });

  it('carries the CORS headers a page needs to read the answer', async () => {
    await control('force', { path: '/api/mobile/reachable', status: 409, body: { code: 'x' } });
    const response = await fetch(`${base}/api/mobile/reachable`, {
      headers: { origin: 'kestrine-app://app' },
    });
    expect(response.status).toBe(409);
    expect(response.headers.get('access-control-allow-origin')).toBe('kestrine-app://app');
  });

  it('refuses a malformed order', async () => {
    const response = await fetch(`${base}/__test/force`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ path: 'no-slash', status: 'teapot' }),
    });
    expect(response.status).toBe(400);
  });
});

describe('offline', () => {
  it('stops answering altogether until told to resume', async () => {
    await control('offline', { offline: true });
    await expect(fetch(`${base}/api/mobile/reachable`)).rejects.toThrow(TypeError);
    await expect(fetch(`${base}/api/mobile/ping`, { method: 'POST' })).rejects.toThrow(TypeError);
    await control('offline', { offline: false });
    expect((await fetch(`${base}/api/mobile/reachable`)).status).toBe(204);
  });

  it('has no effect on the calls it drops', async () => {
    await control('offline', { offline: true });
    await expect(
      fetch(`${base}/api/mobile/ping`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ deviceId: 'dropped' }),
      }),
    ).rejects.toThrow();
    await control('offline', { offline: false });
    const row = emulator.ctx.db.prepare('SELECT 1 FROM devices WHERE id = ?').get('dropped');
    expect(row).toBeUndefined();
  });
});

describe('echo and clock', () => {
  it('echoes what a call carried', async () => {
    const response = await fetch(`${base}/__test/echo?a=1`, {
      method: 'PATCH',
      headers: {
        'content-type': 'application/json',
        'accept-language': 'pt-BR',
        authorization: 'Bearer t',
      },
      body: JSON.stringify({ hello: 'world' }),
    });
    expect(await response.json()).toMatchObject({
      method: 'PATCH',
      path: '/__test/echo',
      query: { a: '1' },
      headers: { 'accept-language': 'pt-BR', authorization: 'Bearer t' },
      body: { hello: 'world' },
    });
  });

  it('moves the clock', async () => {
    const response = await control('clock', { offsetMs: 86_400_000 });
    const { nowUtc } = (await response.json()) as { nowUtc: string };
    expect(Date.parse(nowUtc) - Date.now()).toBeGreaterThan(86_000_000);
    expect(emulator.ctx.clock.now().getTime() - Date.now()).toBeGreaterThan(86_000_000);
  });
});
