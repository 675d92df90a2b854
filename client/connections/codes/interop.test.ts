// Codes cross to the service, which signs and verifies with Node's crypto: check both directions
// against it, so a fault shared by our signing and our verifying (such as hashing twice) shows.
import { createPublicKey, generateKeyPairSync, sign, verify } from 'node:crypto';
import { forgetDeviceKey, getDeviceKey } from './deviceKey';
import {
  bytesToHex,
  decodeBase64Url,
  encodeBase64Url,
  encodeJsonSegment,
  hexToBytes,
} from './encoding';
import { BARCODE_PREFIX } from './formats';
import { verifyBarcode } from './verify';

const NOW = 1_800_000_000;
const P1363 = 'ieee-p1363' as const;

afterEach(() => {
  localStorage.clear();
  forgetDeviceKey();
});

it('verifies a code the service signed', async () => {
  const { privateKey, publicKey } = generateKeyPairSync('ec', { namedCurve: 'prime256v1' });
  const raw = publicKey.export({ format: 'der', type: 'spki' }).subarray(-65);
  const statement = encodeJsonSegment({
    k: 'node',
    v: 1,
    t: 'identity',
    j: 'code-1',
    p: 'player-1',
    i: 'identity-1',
    n: 'Åsa 🌿',
    ea: NOW + 60,
  });
  const signature = sign('sha256', Buffer.from(statement), { key: privateKey, dsaEncoding: P1363 });
  const wire = `${BARCODE_PREFIX}.${statement}.${encodeBase64Url(signature)}`;
  const result = await verifyBarcode(wire, { node: bytesToHex(raw) }, NOW);
  expect(result).toMatchObject({ ok: true, value: { name: 'Åsa 🌿' } });
});

it('signs with the device key so that the service can verify it', async () => {
  const device = await getDeviceKey();
  const point = hexToBytes(device.publicKeyHex) ?? new Uint8Array();
  const publicKey = createPublicKey({
    key: {
      kty: 'EC',
      crv: 'P-256',
      x: encodeBase64Url(point.slice(1, 33)),
      y: encodeBase64Url(point.slice(33)),
    },
    format: 'jwk',
  });
  const segment = encodeJsonSegment({ v: 1, j: 'offline-1', ia: NOW, ea: NOW + 60 });
  const signature = decodeBase64Url(await device.sign(segment)) ?? new Uint8Array();
  expect(signature).toHaveLength(64);
  const genuine = verify(
    'sha256',
    Buffer.from(segment),
    { key: publicKey, dsaEncoding: P1363 },
    signature,
  );
  expect(genuine).toBe(true);
});
