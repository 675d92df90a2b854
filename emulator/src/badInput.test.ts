// The emulator never crashes and never answers 500 for bad input: whatever arrives gets a 4xx and
// the service's error shape, and the emulator keeps answering afterwards.
import net from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from './server.ts';

interface Case {
  name: string;
  method?: 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
  url: string;
  contentType?: string;
  body?: string | Buffer;
  status: number;
  code: string;
}

const json = 'application/json';
const deepArray = '['.repeat(100_000) + ']'.repeat(100_000);

const CORPUS: Case[] = [
  {
    name: 'malformed JSON',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"uniquePlayerId": ',
    status: 400,
    code: 'invalid_json',
  },
  {
    name: 'JSON with a trailing comma',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"uniquePlayerId":"a",}',
    status: 400,
    code: 'invalid_json',
  },
  {
    name: 'prototype poisoning',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"__proto__":{"admin":true}}',
    status: 400,
    code: 'invalid_json',
  },
  {
    name: 'constructor poisoning',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"constructor":{"prototype":{"admin":true}}}',
    status: 400,
    code: 'invalid_json',
  },
  {
    name: 'a number where a text belongs',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"uniquePlayerId":5}',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'an object where a text belongs',
    method: 'POST',
    url: '/api/mobile/ping',
    contentType: json,
    body: '{"deviceId":{"$gt":""}}',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'a text where a number belongs',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '{"uniquePlayerId":"a","steamID":"0"}',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'a missing field',
    method: 'POST',
    url: '/api/mobile/ping',
    contentType: json,
    body: '{}',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'an empty text',
    method: 'POST',
    url: '/api/mobile/ping',
    contentType: json,
    body: '{"deviceId":""}',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'no body where one is needed',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'JSON null',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: 'null',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'a JSON array',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '["a"]',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'a JSON text',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: '"a"',
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'deeply nested JSON',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: deepArray,
    status: 400,
    code: 'invalid_request',
  },
  {
    name: 'invalid UTF-8',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: Buffer.from([0x7b, 0x22, 0xff, 0xfe, 0x22, 0x7d]),
    status: 400,
    code: 'invalid_json',
  },
  {
    name: 'a plain-text body',
    method: 'POST',
    url: '/api/auth',
    contentType: 'text/plain',
    body: 'hello',
    status: 415,
    code: 'unsupported_media_type',
  },
  {
    name: 'a form body',
    method: 'POST',
    url: '/api/auth',
    contentType: 'application/x-www-form-urlencoded',
    body: 'uniquePlayerId=a',
    status: 415,
    code: 'unsupported_media_type',
  },
  {
    name: 'a malformed content type',
    method: 'POST',
    url: '/api/auth',
    contentType: ';;;',
    body: '{}',
    status: 415,
    code: 'unsupported_media_type',
  },
  {
    name: 'a body without a content type',
    method: 'POST',
    url: '/api/auth',
    body: '{"uniquePlayerId":"a"}',
    status: 415,
    code: 'unsupported_media_type',
  },
  {
    name: 'a body over 1 MiB',
    method: 'POST',
    url: '/api/auth',
    contentType: json,
    body: JSON.stringify({ uniquePlayerId: 'x'.repeat(1024 * 1024) }),
    status: 413,
    code: 'body_too_large',
  },
  { name: 'an unknown route', url: '/api/mobile/does-not-exist', status: 404, code: 'not_found' },
  {
    name: 'an unknown route with a body',
    method: 'POST',
    url: '/api/mobile/does-not-exist',
    contentType: json,
    body: '{}',
    status: 404,
    code: 'not_found',
  },
  {
    name: 'a known route with another method',
    method: 'DELETE',
    url: '/api/auth',
    status: 404,
    code: 'not_found',
  },
  { name: 'a malformed percent escape', url: '/api/mobile/%E0%A4%A', status: 400, code: 'bad_url' },
  {
    name: 'a traversal attempt',
    url: '/api/mobile/../../etc/passwd',
    status: 404,
    code: 'not_found',
  },
  {
    name: 'a very long query',
    url: `/api/mobile/reachable-not?${'q=1&'.repeat(5000)}`,
    status: 404,
    code: 'not_found',
  },
];

describe('bad input corpus', () => {
  let emulator: Emulator;

  beforeAll(() => {
    emulator = buildEmulator({ testControl: true });
  });

  afterAll(async () => {
    await emulator.app.close();
  });

  it.each(CORPUS)(
    '$name → $status $code',
    async ({ method, url, contentType, body, status, code }) => {
      const response = await emulator.app.inject({
        method: method ?? 'GET',
        url,
        headers: contentType ? { 'content-type': contentType } : {},
        payload: body,
      });
      expect(response.statusCode).toBe(status);
      expect(response.headers['content-type']).toMatch(/^application\/json/);
      const parsed = response.json() as { error: unknown; code: unknown };
      expect(parsed.code).toBe(code);
      expect(typeof parsed.error).toBe('string');
    },
  );

  it('still answers after the whole corpus', async () => {
    const response = await emulator.app.inject({ url: '/api/mobile/reachable' });
    expect(response.statusCode).toBe(204);
  });
});

describe('bad input on the wire', () => {
  let emulator: Emulator;
  let port: number;

  beforeAll(async () => {
    emulator = buildEmulator();
    await emulator.app.listen({ host: '127.0.0.1', port: 0 });
    port = (emulator.app.server.address() as net.AddressInfo).port;
  });

  afterAll(async () => {
    await emulator.app.close();
  });

  function raw(request: string | Buffer): Promise<string> {
    return new Promise((resolve, reject) => {
      const socket = net.connect(port, '127.0.0.1');
      let answer = '';
      socket.setEncoding('latin1');
      socket.on('data', (chunk) => (answer += chunk));
      socket.on('end', () => resolve(answer));
      socket.on('error', reject);
      socket.setTimeout(5000, () => socket.destroy(new Error('no answer')));
      socket.write(request);
      socket.end();
    });
  }

  it.each([
    ['not HTTP at all', 'GARBAGE\r\n\r\n'],
    ['an unknown method', 'BREW /api/mobile/reachable HTTP/1.1\r\nHost: x\r\n\r\n'],
    ['a malformed header', 'GET /api/mobile/reachable HTTP/1.1\r\nHost x\r\n\r\n'],
    [
      'a content length that lies',
      'POST /api/auth HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: abc\r\n\r\n{}',
    ],
    ['binary noise', Buffer.from(Array.from({ length: 512 }, (_, i) => (i * 37) % 256))],
  ])('%s → 400 in the service shape', async (_name, request) => {
    const answer = await raw(request);
    expect(answer).toMatch(/^HTTP\/1\.1 4\d\d /);
    const body = answer.slice(answer.indexOf('\r\n\r\n') + 4);
    expect(JSON.parse(body)).toMatchObject({ error: expect.any(String), code: expect.any(String) });
  });

  it('keeps serving after all of it', async () => {
    const response = await fetch(`http://127.0.0.1:${port}/api/mobile/reachable`);
    expect(response.status).toBe(204);
  });
});
