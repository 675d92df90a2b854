import type { SecureStorage } from '../../shell';
import { StorageKeys } from '../../foundation/session/storageKeys';
import { credentialNeedsRenewal, peekKeyId, readCredential } from './credential';
import { forgetDeviceKey, getDeviceKey, type DeviceKey } from './deviceKey';
import { encodeJsonSegment, type JsonObject } from './encoding';
import { BARCODE_PREFIX, CREDENTIAL_PREFIX, OFFLINE_PREFIX, type TrustKeys } from './formats';
import { mintOfflineBarcode, mintOfflineBeacon } from './mint';
import { issueCredential, makeSigner, signedCode, type TestSigner } from './testing';
import { verifyBarcode, verifyBeacon } from './verify';

const bridge = vi.hoisted(() => ({ secureStorage: null as SecureStorage | null }));
vi.mock('../../shell', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../shell')>()),
  desktopShell: () => (bridge.secureStorage ? { secureStorage: bridge.secureStorage } : null),
}));

// The desktop credential store in memory, able to fail like a locked keychain.
const store = { entries: new Map<string, string>(), failing: false };
const guard = () => {
  if (store.failing) throw new Error('The credential store is locked.');
};
bridge.secureStorage = {
  get: async (key) => (guard(), store.entries.get(key) ?? null),
  set: async (key, value) => (guard(), void store.entries.set(key, value)),
  delete: async (key) => (guard(), void store.entries.delete(key)),
};

const NOW = 1_800_000_000;
const DAY = 86_400;
let service: TestSigner;
let keys: TrustKeys;

beforeAll(async () => {
  service = await makeSigner();
  keys = { k1: service.publicKeyHex };
});

beforeEach(() => {
  store.entries.clear();
  store.failing = false;
  forgetDeviceKey();
});

const credentialFor = (device: { publicKeyHex: string }, changes: JsonObject = {}) =>
  issueCredential(
    {
      k: 'k1',
      v: 1,
      t: 'identity',
      j: 'cred-1',
      p: 'player-1',
      i: 'identity-1',
      n: 'Åsa 🌿',
      ia: NOW - DAY,
      ea: NOW + 30 * DAY,
      d: device.publicKeyHex,
      ...changes,
    },
    service,
  );

const mintWith = (device: DeviceKey, credential: string, expiresAt = NOW + 30 * DAY) =>
  mintOfflineBarcode({
    credential,
    id: 'offline-1',
    sign: device.sign,
    devicePublicKey: device.publicKeyHex,
    expiresAt,
    now: NOW,
  });

describe('the device key', () => {
  it('is made once, stored as its private scalar in hex, and kept across a restart', async () => {
    const first = await getDeviceKey();
    expect(first.publicKeyHex).toMatch(/^04[0-9a-f]{128}$/);
    expect(store.entries.get(StorageKeys.deviceKey)).toMatch(/^[0-9a-f]{64}$/);
    const credential = await credentialFor(first);

    forgetDeviceKey();
    const again = await getDeviceKey();
    expect(again.publicKeyHex).toBe(first.publicKeyHex);
    const result = await verifyBarcode(await mintWith(again, credential), keys, NOW);
    expect(result).toMatchObject({
      ok: true,
      value: { id: 'offline-1', name: 'Åsa 🌿', offline: true },
    });
  });

  it('is replaced only when missing; the old credential is then refused and renewed', async () => {
    const first = await getDeviceKey();
    const credential = await credentialFor(first);
    store.entries.clear();
    forgetDeviceKey();

    const second = await getDeviceKey();
    expect(second.publicKeyHex).not.toBe(first.publicKeyHex);
    await expect(mintWith(second, credential)).rejects.toThrow('another device key');
    const stored = { credential, expiresAt: NOW + 30 * DAY };
    expect(credentialNeedsRenewal(stored, { now: NOW, devicePublicKey: second.publicKeyHex })).toBe(
      true,
    );
    const renewed = await credentialFor(second);
    expect((await verifyBarcode(await mintWith(second, renewed), keys, NOW)).ok).toBe(true);
  });

  it('is never made when the store cannot be read, and is found again once it can', async () => {
    const first = await getDeviceKey();
    const scalar = store.entries.get(StorageKeys.deviceKey);
    forgetDeviceKey();

    store.failing = true;
    await expect(getDeviceKey()).rejects.toThrow('locked');
    store.failing = false;
    expect(store.entries.get(StorageKeys.deviceKey)).toBe(scalar);
    expect((await getDeviceKey()).publicKeyHex).toBe(first.publicKeyHex);
  });

  it('refuses a stored value that is no key instead of overwriting it', async () => {
    store.entries.set(StorageKeys.deviceKey, 'not a key');
    await expect(getDeviceKey()).rejects.toThrow();
    expect(store.entries.get(StorageKeys.deviceKey)).toBe('not a key');
  });
});

describe('minting', () => {
  let device: DeviceKey;
  beforeEach(async () => {
    device = await getDeviceKey();
  });

  it('lets an offline code live no longer than the stored or the signed expiry', async () => {
    const credential = await credentialFor(device, { ea: NOW + 10 * DAY });
    const longer = await verifyBarcode(await mintWith(device, credential), keys, NOW);
    expect(longer).toMatchObject({ ok: true, value: { issuedAt: NOW, expiresAt: NOW + 10 * DAY } });
    const shorter = await verifyBarcode(await mintWith(device, credential, NOW + DAY), keys, NOW);
    expect(shorter).toMatchObject({ ok: true, value: { expiresAt: NOW + DAY } });
  });

  it('makes a beacon of 900 seconds, or fewer when the credential ends sooner', async () => {
    const beaconOf = async (credential: string, circleId?: string) =>
      verifyBeacon(
        await mintOfflineBeacon({
          credential,
          id: 'beacon-1',
          sign: device.sign,
          devicePublicKey: device.publicKeyHex,
          circleId,
          now: NOW,
        }),
        keys,
        NOW,
      );
    expect(await beaconOf(await credentialFor(device), 'circle-3')).toMatchObject({
      ok: true,
      value: { id: 'beacon-1', circleId: 'circle-3', issuedAt: NOW, expiresAt: NOW + 900 },
    });
    expect(await beaconOf(await credentialFor(device, { ea: NOW + 300 }))).toMatchObject({
      ok: true,
      value: { circleId: null, expiresAt: NOW + 300 },
    });
  });

  it('writes the code payload with its keys in order', async () => {
    const wire = await mintWith(device, await credentialFor(device));
    const [prefix, payload] = wire.split('.');
    expect(prefix).toBe(OFFLINE_PREFIX);
    expect(payload).toBe(encodeJsonSegment({ v: 1, j: 'offline-1', ia: NOW, ea: NOW + 30 * DAY }));
  });

  const refusals: [string, () => Promise<string>, string][] = [
    [
      'an online code',
      () => signedCode(BARCODE_PREFIX, { k: 'k1' }, service),
      'not a barcode credential',
    ],
    [
      'a credential short of its signature',
      async () => (await credentialFor(device)).split('.').slice(0, 2).join('.'),
      'not a barcode credential',
    ],
    ['an unreadable payload', async () => `${CREDENTIAL_PREFIX}.%%%.AA`, 'cannot be read'],
    ['an expired credential', () => credentialFor(device, { ea: NOW }), 'has expired'],
  ];
  it.each(refusals)('refuses %s', async (_, make, message) => {
    await expect(mintWith(device, await make())).rejects.toThrow(message);
  });

  it('refuses a stored credential past its stored expiry', async () => {
    await expect(mintWith(device, await credentialFor(device), NOW)).rejects.toThrow('has expired');
  });

  it('refuses a beacon from a circle credential', async () => {
    const credential = await credentialFor(device, { t: 'circle', c: 'circle-1' });
    const minting = mintOfflineBeacon({
      credential,
      id: 'beacon-1',
      sign: device.sign,
      devicePublicKey: device.publicKeyHex,
      now: NOW,
    });
    await expect(minting).rejects.toThrow('needs an identity credential');
  });
});

describe('stored credentials', () => {
  let device: DeviceKey;
  beforeEach(async () => {
    device = await getDeviceKey();
  });

  it('are read for their name, expiry and device, and their key id peeked', async () => {
    const credential = await credentialFor(device);
    expect(readCredential(credential)).toEqual({
      name: 'Åsa 🌿',
      expiresAt: NOW + 30 * DAY,
      devicePublicKey: device.publicKeyHex,
    });
    expect(readCredential('KSC1.AA.AA')).toBeNull();
    expect(peekKeyId(credential, CREDENTIAL_PREFIX)).toBe('k1');
    const offline = await mintWith(device, credential);
    expect(peekKeyId(offline, OFFLINE_PREFIX)).toBe('k1');
    expect(peekKeyId(offline, BARCODE_PREFIX)).toBeNull();
  });

  const renewals: [string, { left: number; name?: string }, boolean][] = [
    ['22 days left', { left: 22 * DAY }, false],
    ['exactly 21 days left', { left: 21 * DAY }, true],
    ['20 days left', { left: 20 * DAY }, true],
    ['the same name', { left: 22 * DAY, name: 'Åsa 🌿' }, false],
    ['a new name', { left: 22 * DAY, name: 'Åsa' }, true],
  ];
  it.each(renewals)('with %s: renewed %s', async (_, { left, name }, renewed) => {
    const credential = await credentialFor(device, { ea: NOW + left });
    const check = { now: NOW, name, devicePublicKey: device.publicKeyHex };
    expect(credentialNeedsRenewal({ credential, expiresAt: NOW + left }, check)).toBe(renewed);
  });
});
