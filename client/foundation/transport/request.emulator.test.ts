// @vitest-environment node
// `request` against the real emulator (../emulator, started here with its test control on a free
// port), with forced answers for every outcome a call can have.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startEmulator, type TestEmulator } from '../session/testEmulator';
import { ApiError } from './apiError';
import { errorLine } from './errorLine';
import { setCurrentLocale } from './locale';
import { getOfflineSnapshot, setOffline, subscribeOffline } from './offline';
import { apiPath, withQuery } from './paths';
import { isReachable, request, type RequestOptions } from './request';
import { setStandingReporter } from './standing';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

let emulator: TestEmulator;

beforeAll(async () => {
  emulator = await startEmulator();
  service.base = emulator.base;
}, 30_000);

afterAll(() => emulator?.stop());

const control = (what: string, body?: unknown) => emulator.control(what, body);

async function failure(call: Promise<unknown>): Promise<ApiError> {
  const error = await call.then(
    () => undefined,
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

const PROBE = apiPath`/api/mobile/probe`;

beforeEach(async () => {
  await control('reset');
  setOffline(false);
  setCurrentLocale('en');
});

afterEach(() => {
  setStandingReporter(null);
});

interface Row {
  name: string;
  force?: Record<string, unknown>;
  offlineBefore?: boolean;
  options?: RequestOptions;
  cancelAfterMs?: number;
  result?: unknown;
  error?: Partial<Pick<ApiError, 'kind' | 'status' | 'serverMessage' | 'code' | 'details'>>;
  offlineAfter: boolean;
}

const maintenance = { error: 'Kestrine is resting for a moment.', code: 'maintenance', retry: 30 };

const TABLE: Row[] = [
  { name: '204 gives nothing', force: { status: 204 }, result: undefined, offlineAfter: false },
  {
    name: 'an empty 200 gives nothing',
    force: { status: 200, text: '' },
    result: undefined,
    offlineAfter: false,
  },
  {
    name: 'a JSON 200 gives the parsed value',
    force: { status: 200, body: { items: [1, 2], nextCursor: null } },
    result: { items: [1, 2], nextCursor: null },
    offlineAfter: false,
  },
  {
    name: 'a 404 with a plain-text body is "client" without serverMessage or code',
    force: { status: 404, text: 'Not Found' },
    error: { kind: 'client', status: 404, serverMessage: undefined, code: undefined },
    offlineAfter: false,
  },
  {
    name: 'a 503 with {error, code} is "server" with serverMessage, code and details',
    force: { status: 503, body: maintenance },
    error: {
      kind: 'server',
      status: 503,
      serverMessage: maintenance.error,
      code: 'maintenance',
      details: maintenance,
    },
    offlineAfter: false,
  },
  {
    name: 'a 200 with a body that is not JSON is "parse"',
    force: { status: 200, text: '<html>surprise</html>', contentType: 'text/html' },
    error: { kind: 'parse' },
    offlineAfter: false,
  },
  {
    name: 'a time-out is "timeout" and sets the offline flag',
    force: { status: 200, delayMs: 5_000 },
    options: { timeoutMs: 150 },
    error: { kind: 'timeout' },
    offlineAfter: true,
  },
  {
    name: 'a cancel by the caller\'s signal is "timeout" and leaves the flag unset',
    force: { status: 200, delayMs: 5_000 },
    cancelAfterMs: 50,
    error: { kind: 'timeout' },
    offlineAfter: false,
  },
  {
    name: "a cancel by the caller's signal leaves a set flag set",
    force: { status: 200, delayMs: 5_000 },
    offlineBefore: true,
    cancelAfterMs: 50,
    error: { kind: 'timeout' },
    offlineAfter: true,
  },
  {
    name: 'the next answered call clears the flag',
    force: { status: 200, body: { ok: true } },
    offlineBefore: true,
    result: { ok: true },
    offlineAfter: false,
  },
  {
    name: 'an HTTP error clears the flag too',
    force: { status: 409, body: { error: 'Already there.', code: 'exists' } },
    offlineBefore: true,
    error: { kind: 'client', status: 409, code: 'exists' },
    offlineAfter: false,
  },
];

describe('request against the emulator', () => {
  for (const row of TABLE) {
    it(row.name, async () => {
      if (row.force) await control('force', { path: PROBE, ...row.force });
      setOffline(row.offlineBefore ?? false);
      const caller = new AbortController();
      if (row.cancelAfterMs !== undefined) setTimeout(() => caller.abort(), row.cancelAfterMs);
      const call = request(PROBE, { signal: caller.signal, ...row.options });
      if (row.error) {
        const error = await failure(call);
        expect(error).toMatchObject(row.error);
        for (const [field, value] of Object.entries(row.error)) {
          expect(error[field as keyof ApiError], field).toEqual(value);
        }
      } else {
        expect(await call).toEqual(row.result);
      }
      expect(getOfflineSnapshot()).toBe(row.offlineAfter);
    });
  }

  it('fails with "network" and sets the flag when the service does not answer at all', async () => {
    await control('offline', { offline: true });
    const error = await failure(request(PROBE));
    expect(error.kind).toBe('network');
    expect(error.translationKey).toBe('errors.network');
    expect(getOfflineSnapshot()).toBe(true);
    expect(await isReachable()).toBe(false);
    await control('offline', { offline: false });
    expect(await isReachable()).toBe(true);
    expect(getOfflineSnapshot()).toBe(false);
  });

  it('tells offline listeners only when the flag changes', async () => {
    const heard: boolean[] = [];
    const stop = subscribeOffline((offline) => heard.push(offline));
    await control('offline', { offline: true });
    await failure(request(PROBE));
    await failure(request(PROBE));
    await control('offline', { offline: false });
    await request(apiPath`/api/mobile/reachable`);
    await request(apiPath`/api/mobile/reachable`);
    stop();
    expect(heard).toEqual([true, false]);
  });

  it('fails at once for a signal that was already cancelled', async () => {
    const error = await failure(request(PROBE, { signal: AbortSignal.abort() }));
    expect(error.kind).toBe('timeout');
    expect(getOfflineSnapshot()).toBe(false);
  });

  it('gives developer messages that name the call', async () => {
    await control('force', { path: PROBE, status: 500 });
    expect((await failure(request(PROBE, { method: 'DELETE' }))).message).toBe(
      'Quellmark responded 500 for DELETE /api/mobile/probe',
    );
    await control('force', { path: PROBE, status: 200, text: 'x' });
    expect((await failure(request(PROBE))).message).toBe(
      'Could not parse response from /api/mobile/probe',
    );
  });

  it('shows the service sentence and the code on the error line', async () => {
    await control('force', { path: PROBE, status: 503, body: maintenance });
    const t = (key: string) => `<${key}>`;
    expect(errorLine(await failure(request(PROBE)), t)).toBe(
      'Kestrine is resting for a moment. (maintenance)',
    );
  });
});

describe('what request sends', () => {
  const ECHO = apiPath`/__test/echo`;
  interface Echo {
    method: string;
    path: string;
    query: Record<string, string>;
    headers: Record<string, string | undefined>;
    body: unknown;
  }

  it('sends JSON headers and the language of the locale cell', async () => {
    setCurrentLocale('pt-BR');
    const echo = (await request<Echo>(ECHO))!;
    expect(echo.method).toBe('GET');
    expect(echo.headers['content-type']).toBe('application/json');
    expect(echo.headers.accept).toBe('application/json');
    expect(echo.headers['accept-language']).toBe('pt-BR');
  });

  it('sends Authorization only with a token', async () => {
    const withToken = (await request<Echo>(ECHO, { token: 'tok-123' }))!;
    expect(withToken.headers.authorization).toBe('Bearer tok-123');
    for (const token of [undefined, null, '']) {
      const without = (await request<Echo>(ECHO, { token }))!;
      expect(without.headers.authorization).toBeUndefined();
    }
  });

  it('sends the body as JSON text with the method', async () => {
    const echo = (await request<Echo>(ECHO, {
      method: 'PATCH',
      body: { name: 'Robin', tags: ['a'], nothing: null },
    }))!;
    expect(echo.method).toBe('PATCH');
    expect(echo.body).toEqual({ name: 'Robin', tags: ['a'], nothing: null });
  });

  it('encodes path segments and query values from data', async () => {
    const id = 'a/b?c#d é';
    const echo = (await request<Echo>(withQuery(apiPath`/__test/echo`, { q: id, n: 3 })))!;
    expect(echo.query).toEqual({ q: id, n: '3' });
    await control('force', { path: '/api/mobile/circles/a%2Fb%3Fc%23d%20%C3%A9', status: 204 });
    await expect(request(apiPath`/api/mobile/circles/${id}`)).resolves.toBeUndefined();
  });

  it('makes real calls of the emulated service', async () => {
    const answer = await request<{ backend: { changeset: number } }>(apiPath`/api/mobile/ping`, {
      method: 'POST',
      body: { deviceId: 'request-test' },
    });
    expect(answer?.backend.changeset).toEqual(expect.any(Number));
    const refused = await failure(
      request(apiPath`/api/auth`, {
        method: 'POST',
        body: { uniquePlayerId: 'nobody', steamID: 0 },
      }),
    );
    expect(refused).toMatchObject({ kind: 'client', status: 400, code: 'player_not_found' });
  });
});

describe('the account-standing hook', () => {
  const suspended = {
    error: 'This account is suspended.',
    code: 'account_suspended',
    ban: { id: 'b1', reason: 'Spam', bannedUtc: '2025-01-01T00:00:00', permanent: true },
  };

  function trackStanding() {
    const tracker = { noteRefusal: vi.fn(), noteAccepted: vi.fn() };
    setStandingReporter(tracker);
    return tracker;
  }

  it('hears a refusal with status, code, details and token when a token was sent', async () => {
    const tracker = trackStanding();
    await control('force', { path: PROBE, status: 403, body: suspended });
    await failure(request(PROBE, { token: 'tok-9' }));
    expect(tracker.noteRefusal).toHaveBeenCalledWith(403, 'account_suspended', suspended, 'tok-9');
    expect(tracker.noteAccepted).not.toHaveBeenCalled();
  });

  it('hears an acceptance when a token was sent', async () => {
    const tracker = trackStanding();
    await control('force', { path: PROBE, status: 204 });
    await request(PROBE, { token: 'tok-9' });
    expect(tracker.noteAccepted).toHaveBeenCalledTimes(1);
    expect(tracker.noteRefusal).not.toHaveBeenCalled();
  });

  it('hears nothing of calls without a token', async () => {
    const tracker = trackStanding();
    await control('force', { path: PROBE, status: 401, body: { code: 'account_not_found' } });
    await failure(request(PROBE));
    await control('force', { path: PROBE, status: 204 });
    await request(PROBE);
    expect(tracker.noteRefusal).not.toHaveBeenCalled();
    expect(tracker.noteAccepted).not.toHaveBeenCalled();
  });

  it('hears nothing of calls that got no answer', async () => {
    const tracker = trackStanding();
    await control('offline', { offline: true });
    await failure(request(PROBE, { token: 'tok-9' }));
    expect(tracker.noteRefusal).not.toHaveBeenCalled();
    expect(tracker.noteAccepted).not.toHaveBeenCalled();
  });

  it('keeps the outcome of a call when the tracker fails', async () => {
    const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
    setStandingReporter({
      noteRefusal: () => {
        throw new Error('tracker broke');
      },
      noteAccepted: () => {
        throw new Error('tracker broke');
      },
    });
    await control('force', { path: PROBE, status: 200, body: { fine: true } });
    expect(await request(PROBE, { token: 't' })).toEqual({ fine: true });
    await control('force', { path: PROBE, status: 401, body: { code: 'x' } });
    expect((await failure(request(PROBE, { token: 't' }))).kind).toBe('client');
    expect(getOfflineSnapshot()).toBe(false);
    spy.mockRestore();
  });
});
