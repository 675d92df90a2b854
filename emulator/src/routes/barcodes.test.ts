import { beforeEach, describe, expect, it } from 'vitest';
import {
  decoded,
  deviceKey,
  encoded,
  offlineCode,
  serviceSignatureHolds,
  withOtherS,
  type Device,
} from './barcodes/fixture.ts';
import { useLinksEmulator, type Member } from './links/fixture.ts';

const { member, call, create, identityIds, newIdentity, record } = useLinksEmulator();

const BARCODES = '/api/mobile/barcodes';
const HOUR = 3600;
const nowSeconds = () => Math.floor(Date.now() / 1000);
const acceptedNow = () => new Date().toISOString();

let wren: Member;
let robin: Member;
let device: Device;

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  device = await deviceKey();
});

async function serviceKey(): Promise<string> {
  const keys = await call('GET', `${BARCODES}/keys`, null);
  expect(keys.body).toEqual([{ kid: 'k', publicKey: expect.stringMatching(/^04[0-9a-f]{128}$/) }]);
  return keys.body[0].publicKey;
}

async function credential(as: Member, circleId: string | null = null, identityId?: string) {
  const issued = await call('POST', `${BARCODES}/credential`, as, {
    target: circleId === null ? 'identity' : 'circle',
    identityId: identityId ?? (await identityIds(as))[0],
    circleId,
    devicePublicKey: device.publicKeyHex,
    deviceLabel: 'Web',
  });
  expect(issued.status).toBe(200);
  return issued.body.credential as string;
}

async function redeem(as: Member, kind: 'connections' | 'circles', payloads: string[]) {
  const identityId = (await identityIds(as))[0];
  const items = payloads.map((payload) => ({ payload, identityId, acceptedAt: acceptedNow() }));
  const answer = await call('POST', `/api/mobile/${kind}/redeem-offline`, as, { items });
  expect(answer.status).toBe(200);
  return answer.body.results as Record<string, unknown>[];
}

describe('codes the service signs', () => {
  it('issues an online code that verifies under the published key', async () => {
    const circle = await create(wren, { name: 'Night Choir' });
    const issued = await call('POST', BARCODES, wren, {
      target: 'attend',
      identityId: (await identityIds(wren))[0],
      circleId: circle.id,
      includeThumbnail: true,
    });
    const code: string = issued.body.payload;
    expect(code.split('.')).toHaveLength(3);
    expect(code.startsWith('KS1.')).toBe(true);
    const payload = decoded(code.split('.')[1]!);
    expect(payload).toMatchObject({
      k: 'k',
      v: 1,
      t: 'attend',
      j: issued.body.id,
      p: wren.id,
      n: 'Wren',
      c: circle.id,
      cn: 'Night Choir',
      ct: 'FriendGroup',
    });
    expect(payload.ea - payload.ia).toBe(300);
    expect(Date.parse(issued.body.expiresUtc)).toBe(payload.ea * 1000);
    expect(payload).not.toHaveProperty('th');
    const key = await serviceKey();
    expect(await serviceSignatureHolds(key, code)).toBe(true);
    const forged = `KS1.${encoded({ ...payload, n: 'Mallory' })}.${code.split('.')[2]}`;
    expect(await serviceSignatureHolds(key, forged)).toBe(false);
  });

  it('vouches for the device key under the identity’s current name', async () => {
    const night = await newIdentity(wren, 'Night Wren');
    await call('PATCH', `/api/mobile/identities/${night}`, wren, { nickname: 'Dawn Wren' });
    const text = await credential(wren, null, night);
    expect(text.startsWith('KSC1.')).toBe(true);
    const payload = decoded(text.split('.')[1]!);
    expect(payload).toMatchObject({
      t: 'identity',
      i: night,
      n: 'Dawn Wren',
      d: device.publicKeyHex,
    });
    expect(payload).not.toHaveProperty('th');
    expect(payload.ea - payload.ia).toBeGreaterThan(21 * 86_400);
    expect(await serviceSignatureHolds(await serviceKey(), text)).toBe(true);
  });

  it.each([
    ['a key off the curve', `04${'1'.repeat(128)}`, 'invalid_device_key'],
    ['a compressed key', `02${'a'.repeat(64)}`, 'invalid_device_key'],
  ])('refuses a credential for %s', async (_case, devicePublicKey, code) => {
    const answer = await call('POST', `${BARCODES}/credential`, wren, {
      target: 'identity',
      identityId: (await identityIds(wren))[0],
      devicePublicKey,
    });
    expect(answer).toMatchObject({ status: 400, body: { code } });
  });
});

describe('redeeming offline codes', () => {
  it('connects once, whatever arrives with it, each answer in its place', async () => {
    const text = await credential(wren);
    const good = await offlineCode(device, text, nowSeconds() + HOUR);
    const [, payload, signature, ...rest] = good.split('.');
    const tampered = [
      'KS2',
      encoded({ ...decoded(payload!), ea: nowSeconds() + 2 * HOUR }),
      signature,
      ...rest,
    ].join('.');
    const stale = await offlineCode(device, text, nowSeconds() - 60);
    const results = await redeem(robin, 'connections', [good, tampered, stale, good, 'KS9.x.y']);
    expect(results.map((r) => (r.status === 'failed' ? r.code : r.status))).toEqual([
      'ok',
      'barcode_invalid',
      'barcode_expired',
      'already',
      'barcode_invalid',
    ]);
    const connection = await record(robin, results[0]!.connectionId as string);
    expect(connection.body).toMatchObject({ status: 'Accepted', other: { id: wren.id } });
    expect(results[3]!.connectionId).toBe(results[0]!.connectionId);
    // Replayed in a later batch, it still counts once.
    expect((await redeem(robin, 'connections', [good]))[0]!.status).toBe('already');
  });

  it('accepts a signature with either S', async () => {
    const good = await offlineCode(device, await credential(wren), nowSeconds() + HOUR);
    const parts = good.split('.');
    parts[2] = withOtherS(parts[2]!);
    expect((await redeem(robin, 'connections', [parts.join('.')]))[0]!.status).toBe('ok');
  });

  it.each([
    ['outlives its credential', 61 * 86_400, 'barcode_expired'],
    ['is signed by another device', HOUR, 'barcode_invalid'],
  ])('refuses a code that %s', async (_case, lifetime, code) => {
    const text = await credential(wren);
    const signer = code === 'barcode_invalid' ? await deviceKey() : device;
    const offline = await offlineCode(signer, text, nowSeconds() + lifetime);
    expect((await redeem(robin, 'connections', [offline]))[0]).toMatchObject({
      status: 'failed',
      code,
    });
  });

  it('judges expiry at the moment of acceptance', async () => {
    const offline = await offlineCode(device, await credential(wren), nowSeconds() + 60);
    await call('POST', '/__test/clock', null, { offsetMs: 10 * 60_000 });
    const scanned = new Date(Date.now() + 30_000).toISOString();
    const late = new Date(Date.now() + 5 * 60_000).toISOString();
    const identityId = (await identityIds(robin))[0];
    const answer = await call('POST', '/api/mobile/connections/redeem-offline', robin, {
      items: [
        { payload: offline, identityId, acceptedAt: late },
        { payload: offline, identityId, acceptedAt: scanned },
      ],
    });
    expect(answer.body.results.map((r: { status: string }) => r.status)).toEqual(['failed', 'ok']);
    expect(answer.body.results[0].code).toBe('barcode_expired');
  });

  it('joins a circle from its code, and keeps each kind of code to its own call', async () => {
    const circle = await create(wren, { name: 'Night Choir' });
    const circleCode = await offlineCode(
      device,
      await credential(wren, circle.id),
      nowSeconds() + HOUR,
    );
    const identityCode = await offlineCode(device, await credential(wren), nowSeconds() + HOUR);
    const results = await redeem(robin, 'circles', [identityCode, circleCode]);
    expect(results).toEqual([
      expect.objectContaining({ status: 'failed', code: 'barcode_target_mismatch' }),
      { status: 'ok', code: null, error: null, connectionId: null, circleId: circle.id },
    ]);
    const seen = await call('GET', `/api/mobile/circles/${circle.id}`, robin);
    expect(seen.body.myRole).toBe('Member');
    expect((await redeem(robin, 'connections', [circleCode]))[0]!.code).toBe(
      'barcode_target_mismatch',
    );
  });

  it('redeems an online code too, and fails on the taker’s own code', async () => {
    const identityId = (await identityIds(wren))[0];
    const issued = await call('POST', BARCODES, wren, { target: 'identity', identityId });
    expect((await redeem(robin, 'connections', [issued.body.payload]))[0]!.status).toBe('ok');
    expect((await redeem(wren, 'connections', [issued.body.payload]))[0]).toMatchObject({
      status: 'failed',
      code: 'connection_self',
    });
  });
});
