// What every call of the emulated service relies on: the error shape, CORS for the
// host's private origin and for loopback pages, cursor paging, and the first calls themselves.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Area } from './core/area.ts';
import { ALLOWED_HEADERS } from './core/cors.ts';
import { pageOf, readPageRequest } from './core/paging.ts';
import { createPlayer, issueToken, requirePlayer } from './routes/accounts.ts';
import { AREAS } from './routes/index.ts';
import { buildEmulator, type Emulator } from './server.ts';

// An area that exists only here, to hold the paging helper and the token check to the contract.
const notes: Area = {
  name: 'notes',
  schema: ['CREATE TABLE notes (id TEXT PRIMARY KEY, text TEXT NOT NULL);'],
  routes(app, ctx) {
    app.get('/api/mobile/notes', async (request) => {
      const { after, limit } = readPageRequest(request.query, 2);
      const rows = ctx.db
        .prepare('SELECT id, text FROM notes WHERE id > ? ORDER BY id LIMIT ?')
        .all(after ?? '', limit + 1) as { id: string; text: string }[];
      return pageOf(rows, limit, (row) => row.id);
    });
    app.get('/api/mobile/me', async (request) => ({ playerId: requirePlayer(ctx, request) }));
  },
};

let emulator: Emulator;

beforeEach(() => {
  emulator = buildEmulator({ areas: [...AREAS, notes] });
});

afterEach(async () => {
  await emulator.app.close();
});

function expectServiceError(
  response: { statusCode: number; headers: Record<string, unknown>; json(): unknown },
  status: number,
  code: string,
) {
  expect(response.statusCode).toBe(status);
  expect(response.headers['content-type']).toMatch(/^application\/json/);
  const body = response.json() as Record<string, unknown>;
  expect(body.code).toBe(code);
  expect(typeof body.error).toBe('string');
  expect((body.error as string).length).toBeGreaterThan(0);
  return body;
}

describe('error shape', () => {
  it('answers an unknown address with 404 {error, code}', async () => {
    const response = await emulator.app.inject({ method: 'GET', url: '/api/mobile/nowhere' });
    expectServiceError(response, 404, 'not_found');
  });

  it('names the field that is missing or of the wrong type', async () => {
    const response = await emulator.app.inject({
      method: 'POST',
      url: '/api/auth',
      payload: { uniquePlayerId: 42 },
    });
    const body = expectServiceError(response, 400, 'invalid_request');
    expect(body.field).toBe('uniquePlayerId');
  });

  it('adds the extra fields a code carries', async () => {
    const player = createPlayer(emulator.ctx, 'Robin');
    const token = issueToken(emulator.ctx, player);
    emulator.ctx.db.prepare('DELETE FROM players WHERE id = ?').run(player);
    const response = await emulator.app.inject({
      url: '/api/mobile/me',
      headers: { authorization: `Bearer ${token}` },
    });
    const body = expectServiceError(response, 401, 'account_not_found');
    expect(body.supportEmail).toMatch(/@/);
  });
});

describe('CORS', () => {
  const preflight = (origin: string, method = 'PATCH') =>
    emulator.app.inject({
      method: 'OPTIONS',
      url: '/api/mobile/anything/at/all',
      headers: {
        origin,
        'access-control-request-method': method,
        'access-control-request-headers': 'authorization,content-type',
      },
    });

  it.each(['kestrine-app://app', 'http://127.0.0.1:5173', 'http://localhost:4173'])(
    'allows a preflight from %s with Authorization, PATCH and DELETE',
    async (origin) => {
      const response = await preflight(origin);
      expect(response.statusCode).toBe(204);
      expect(response.headers['access-control-allow-origin']).toBe(origin);
      expect(response.headers.vary).toMatch(/Origin/);
      const methods = String(response.headers['access-control-allow-methods']);
      for (const method of ['GET', 'POST', 'PUT', 'PATCH', 'DELETE']) {
        expect(methods).toContain(method);
      }
      const headers = String(response.headers['access-control-allow-headers']).toLowerCase();
      expect(headers).toContain('authorization');
      expect(headers).toContain('content-type');
    },
  );

  it('refuses a preflight from any other origin', async () => {
    const response = await preflight('https://evil.example');
    expectServiceError(response, 403, 'origin_not_allowed');
    expect(response.headers['access-control-allow-origin']).toBeUndefined();
  });

  it('allows Private Network Access when Chromium asks for it', async () => {
    const response = await emulator.app.inject({
      method: 'OPTIONS',
      url: '/api/mobile/reachable',
      headers: {
        origin: 'kestrine-app://app',
        'access-control-request-method': 'GET',
        'access-control-request-private-network': 'true',
      },
    });
    expect(response.headers['access-control-allow-private-network']).toBe('true');
  });

  it('lets an allowed page read answers and errors alike', async () => {
    for (const url of ['/api/mobile/notes', '/api/mobile/nowhere', '/%zz']) {
      const response = await emulator.app.inject({
        url,
        headers: { origin: 'kestrine-app://app' },
      });
      expect(response.headers['access-control-allow-origin'], url).toBe('kestrine-app://app');
      expect(response.headers['access-control-expose-headers'], url).toBe('Content-Disposition');
    }
  });

  it('names every header the client sends', () => {
    for (const header of ['Authorization', 'Content-Type', 'Accept', 'Accept-Language']) {
      expect(ALLOWED_HEADERS).toContain(header);
    }
  });
});

describe('paging', () => {
  beforeEach(() => {
    const insert = emulator.ctx.db.prepare('INSERT INTO notes (id, text) VALUES (?, ?)');
    for (const id of ['n1', 'n2', 'n3', 'n4', 'n5']) insert.run(id, `note ${id}`);
  });

  it('walks a list page by page with after and limit', async () => {
    const seen: string[] = [];
    let cursor: string | null = null;
    let pages = 0;
    do {
      const query: string = cursor ? `?limit=2&after=${cursor}` : '?limit=2';
      const response = await emulator.app.inject({ url: `/api/mobile/notes${query}` });
      expect(response.statusCode).toBe(200);
      const page = response.json() as { items: { id: string }[]; nextCursor: string | null };
      expect(Object.keys(page).sort()).toEqual(['items', 'nextCursor']);
      seen.push(...page.items.map((item) => item.id));
      cursor = page.nextCursor;
      pages += 1;
    } while (cursor !== null);
    expect(seen).toEqual(['n1', 'n2', 'n3', 'n4', 'n5']);
    expect(pages).toBe(3);
  });

  it('refuses a bad limit or cursor with 400', async () => {
    const badLimit = await emulator.app.inject({ url: '/api/mobile/notes?limit=0' });
    expectServiceError(badLimit, 400, 'invalid_limit');
    const badCursor = await emulator.app.inject({ url: '/api/mobile/notes?after=%25%25' });
    expectServiceError(badCursor, 400, 'invalid_cursor');
  });
});

describe('the first calls', () => {
  it('GET /api/mobile/reachable answers in the 200 range', async () => {
    const response = await emulator.app.inject({ url: '/api/mobile/reachable' });
    expect(response.statusCode).toBeGreaterThanOrEqual(200);
    expect(response.statusCode).toBeLessThan(300);
  });

  it('POST /api/auth issues a token for a stored player, accepted on later calls', async () => {
    const player = createPlayer(emulator.ctx, 'Robin');
    const response = await emulator.app.inject({
      method: 'POST',
      url: '/api/auth',
      payload: { uniquePlayerId: player, steamID: 0 },
    });
    expect(response.statusCode).toBe(200);
    const { token } = response.json() as { token: string };
    expect(token).toMatch(/^[A-Za-z0-9_-]{20,}$/);
    const me = await emulator.app.inject({
      url: '/api/mobile/me',
      headers: { authorization: `Bearer ${token}` },
    });
    expect(me.json()).toEqual({ playerId: player });
  });

  it('POST /api/auth refuses an unknown player with 400', async () => {
    const response = await emulator.app.inject({
      method: 'POST',
      url: '/api/auth',
      payload: { uniquePlayerId: 'no-such-player', steamID: 0 },
    });
    expectServiceError(response, 400, 'player_not_found');
  });

  it('refuses an authorised call without a known token with 401', async () => {
    for (const authorization of [undefined, 'Bearer ', 'Bearer nope', 'Basic abc']) {
      const response = await emulator.app.inject({
        url: '/api/mobile/me',
        headers: authorization ? { authorization } : {},
      });
      expectServiceError(response, 401, 'unauthorized');
    }
  });

  it('POST /api/mobile/ping answers with the backend build record', async () => {
    const response = await emulator.app.inject({
      method: 'POST',
      url: '/api/mobile/ping',
      payload: { deviceId: 'device-1' },
    });
    expect(response.statusCode).toBe(200);
    const body = response.json() as { backend: Record<string, unknown>; serverUtc: string };
    expect(body.backend).toMatchObject({
      version: expect.any(String),
      changeset: expect.any(Number),
      display: expect.any(String),
      breakingBefore: expect.any(Number),
      compatibleFrom: expect.any(Number),
      updateLinks: expect.any(Object),
    });
    // Like the real service, some instants come without a zone designator.
    expect(body.serverUtc).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/);
    const device = emulator.ctx.db
      .prepare('SELECT pings FROM devices WHERE id = ?')
      .get('device-1');
    expect(device).toEqual({ pings: 1 });
  });

  it.each(['/terms', '/privacy', '/data-deletion', '/download'])(
    'serves the web page %s',
    async (url) => {
      const response = await emulator.app.inject({ url });
      expect(response.statusCode).toBe(200);
      expect(response.headers['content-type']).toMatch(/^text\/html/);
      expect(response.body).toMatch(/<h1>[^<]+<\/h1>/);
    },
  );
});

describe('test control', () => {
  it('is absent unless asked for', async () => {
    const response = await emulator.app.inject({
      method: 'POST',
      url: '/__test/force',
      payload: { path: '/api/mobile/reachable', status: 500 },
    });
    expectServiceError(response, 404, 'not_found');
  });
});
