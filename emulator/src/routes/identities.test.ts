import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';
import { createPlayer, issueToken } from './accounts.ts';

let emulator: Emulator;
let owner: { id: string; token: string };
let other: { id: string; token: string };

function member(nickname: string) {
  const id = createPlayer(emulator.ctx, nickname);
  return { id, token: issueToken(emulator.ctx, id) };
}

beforeEach(() => {
  emulator = buildEmulator({ testControl: true });
  owner = member('Wren');
  other = member('Robin');
});

afterEach(async () => {
  await emulator.app.close();
});

type Method = 'GET' | 'POST' | 'PATCH' | 'DELETE';

async function call(method: Method, url: string, payload?: object, as = owner) {
  const response = await emulator.app.inject({
    method,
    url,
    payload,
    headers: { authorization: `Bearer ${as.token}` },
  });
  return { status: response.statusCode, body: response.body ? response.json() : undefined };
}

async function upload(url: string, bytes: Uint8Array, as = owner) {
  const form = new FormData();
  form.append('file', new Blob([bytes]), 'profile.jpg');
  const encoded = new Response(form);
  const response = await emulator.app.inject({
    method: 'POST',
    url,
    payload: Buffer.from(await encoded.arrayBuffer()),
    headers: {
      authorization: `Bearer ${as.token}`,
      'content-type': encoded.headers.get('content-type')!,
    },
  });
  return { status: response.statusCode, body: response.json() };
}

const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4, 0xff, 0xd9]);

async function defaultIdentity() {
  return (await call('GET', '/api/mobile/identities')).body[0];
}

describe('identities', () => {
  it('gives a player a default identity named after them', async () => {
    expect((await call('GET', '/api/mobile/identities')).body).toEqual([
      {
        id: expect.any(String),
        nickname: 'Wren',
        imageUrl: null,
        isDefault: true,
        proximityEnabled: false,
        ownerPlayerId: owner.id,
        shared: false,
        isVerified: false,
        bio: null,
      },
    ]);
  });

  it('creates, renames, switches proximity and deletes an identity', async () => {
    await defaultIdentity();
    const made = await call('POST', '/api/mobile/identities', { nickname: '  Night Owl ' });
    expect(made.body).toMatchObject({ nickname: 'Night Owl', isDefault: false });
    const id = made.body.id as string;
    const renamed = await call('PATCH', `/api/mobile/identities/${id}`, {
      nickname: 'Day Owl',
      proximityEnabled: true,
    });
    expect(renamed.body).toMatchObject({ nickname: 'Day Owl', proximityEnabled: true });
    expect((await call('DELETE', `/api/mobile/identities/${id}`)).status).toBe(204);
    expect((await call('GET', '/api/mobile/identities')).body).toHaveLength(1);
  });

  it.each([
    [
      'a one-letter name',
      'POST',
      '/api/mobile/identities',
      { nickname: ' A ' },
      'identity_name_invalid',
    ],
    [
      'a name of 41 letters',
      'POST',
      '/api/mobile/identities',
      { nickname: 'x'.repeat(41) },
      'identity_name_invalid',
    ],
  ] as const)('refuses %s', async (_name, method, url, body, code) => {
    expect((await call(method, url, body)).body.code).toBe(code);
  });

  it('keeps the default identity and hides identities from other players', async () => {
    const { id } = await defaultIdentity();
    expect((await call('DELETE', `/api/mobile/identities/${id}`)).body.code).toBe(
      'identity_default',
    );
    expect(
      (await call('PATCH', `/api/mobile/identities/${id}`, { nickname: 'Mine' }, other)).body.code,
    ).toBe('identity_not_found');
  });

  it('keeps a bio as sent, and an empty one as none', async () => {
    const { id } = await defaultIdentity();
    const bio = '<p>Hi <a href="https://x.example">there</a><br>you</p><hr>';
    expect((await call('POST', `/api/mobile/identities/${id}/bio`, { bio })).body).toEqual({ bio });
    expect((await defaultIdentity()).bio).toBe(bio);
    expect((await call('POST', `/api/mobile/identities/${id}/bio`, { bio: '' })).body).toEqual({
      bio: null,
    });
  });
});

describe('pictures', () => {
  it('stores an identity picture byte for byte and serves it back', async () => {
    const { id } = await defaultIdentity();
    const answer = await upload(`/api/mobile/identities/${id}/image`, JPEG);
    expect(answer.body).toEqual({
      imageUrl: expect.stringMatching(/\/media\/[\w-]+$/),
      nickname: 'Wren',
    });
    expect((await defaultIdentity()).imageUrl).toBe(answer.body.imageUrl);
    const served = await emulator.app.inject({ url: new URL(answer.body.imageUrl).pathname });
    expect(served.headers['content-type']).toBe('image/jpeg');
    expect(new Uint8Array(served.rawPayload)).toEqual(JPEG);

    expect((await call('DELETE', `/api/mobile/identities/${id}/image`)).body).toEqual({
      imageUrl: null,
    });
  });

  it('answers the address of a content picture', async () => {
    const answer = await upload('/api/mobile/media/images', JPEG);
    expect(answer.body.url).toMatch(/\/media\/[\w-]+$/);
  });

  it.each([
    [
      'text that is no picture',
      new TextEncoder().encode('not a picture'),
      415,
      'image_unsupported',
    ],
    ['an empty file', new Uint8Array(), 400, 'image_missing'],
  ])('refuses %s', async (_name, bytes, status, code) => {
    const answer = await upload('/api/mobile/media/images', bytes);
    expect(answer).toEqual({ status, body: expect.objectContaining({ code }) });
  });
});

describe('trusted members', () => {
  const access = (id: string, rest = '') => `/api/mobile/identities/${id}/access${rest}`;

  it('ends and resumes an employee, counting their periods, and lets them use it meanwhile', async () => {
    const { id } = await defaultIdentity();
    await call('POST', access(id), { playerId: other.id, kind: 'Employment' });
    const shared = (await call('GET', '/api/mobile/identities', undefined, other)).body;
    expect(shared.find((i: { id: string }) => i.id === id)).toMatchObject({
      shared: true,
      isDefault: false,
    });
    expect(
      (await call('PATCH', `/api/mobile/identities/${id}`, { nickname: 'Taken' }, other)).body.code,
    ).toBe('identity_not_owned');

    await call('POST', access(id, `/${other.id}/inactive`), { reason: null });
    expect((await call('GET', access(id))).body).toEqual([
      {
        playerId: other.id,
        kind: 'Employment',
        active: false,
        grantedUtc: expect.any(String),
        inactiveUtc: expect.any(String),
        member: { id: other.id, nickname: 'Robin', imageUrl: null },
      },
    ]);
    await call('POST', access(id, `/${other.id}/reactivate`));
    const history = await call(
      'GET',
      access(id, `/history?playerId=${encodeURIComponent(other.id)}`),
    );
    expect(history.body).toHaveLength(2);
    expect(history.body[0].endedUtc).not.toBeNull();
    expect(history.body[1].endedUtc).toBeNull();

    expect((await call('DELETE', access(id, `/${other.id}`))).status).toBe(204);
    expect((await call('GET', access(id))).body).toEqual([]);
  });

  it.each([
    ['the owner themself', () => owner.id, 'Shared', 'grant_to_self'],
    ['an unknown player', () => 'nobody', 'Shared', 'player_not_found'],
  ])('refuses a grant to %s', async (_name, grantee, kind, code) => {
    const { id } = await defaultIdentity();
    expect((await call('POST', access(id), { playerId: grantee(), kind })).body.code).toBe(code);
  });

  it('refuses to end a representative', async () => {
    const { id } = await defaultIdentity();
    await call('POST', access(id), { playerId: other.id, kind: 'Shared' });
    expect((await call('POST', access(id, `/${other.id}/inactive`), {})).body.code).toBe(
      'grant_not_active_employment',
    );
  });
});
