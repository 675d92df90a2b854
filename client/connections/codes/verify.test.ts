import { encodeBase64Url, encodeJsonSegment, type JsonObject } from './encoding';
import {
  BARCODE_PREFIX,
  BEACON_PREFIX,
  OFFLINE_BEACON_PREFIX,
  OFFLINE_PREFIX,
  type TrustKeys,
  type VerifyProblem,
} from './formats';
import {
  issueCredential,
  makeSigner,
  offlineCode,
  otherS,
  signedCode,
  withSegment,
  type TestSigner,
} from './testing';
import { verifyBarcode, verifyBeacon } from './verify';

const NOW = 1_800_000_000;
const DAY = 86_400;
let service: TestSigner;
let device: TestSigner;
let stranger: TestSigner;
let keys: TrustKeys;

beforeAll(async () => {
  [service, device, stranger] = await Promise.all([makeSigner(), makeSigner(), makeSigner()]);
  keys = { k1: service.publicKeyHex };
});

const statement = (changes: JsonObject = {}): JsonObject => ({
  k: 'k1',
  v: 1,
  t: 'identity',
  j: 'code-1',
  p: 'player-1',
  i: 'identity-1',
  n: 'Åsa 🌿',
  u: 'https://pictures.test/asa.png',
  th: '/9j/AAAA',
  ia: NOW - 60,
  ea: NOW + 3_600,
  ...changes,
});
const credentialStatement = (changes: JsonObject = {}) =>
  statement({ j: 'cred-1', ea: NOW + 30 * DAY, d: device.publicKeyHex, ...changes });
const codePayload = (changes: JsonObject = {}): JsonObject => ({
  v: 1,
  j: 'offline-1',
  ia: NOW,
  ea: NOW + 600,
  ...changes,
});

const online = (changes?: JsonObject) => signedCode(BARCODE_PREFIX, statement(changes), service);
async function offline(
  code?: JsonObject,
  credential?: JsonObject,
  { prefix = OFFLINE_PREFIX, signer = device } = {},
) {
  const issued = await issueCredential(credentialStatement(credential), service);
  return offlineCode(prefix, codePayload(code), signer, issued);
}

describe('verifyBarcode', () => {
  it('reads an online code, the name intact and the thumbnail as a data address', async () => {
    const wire = await online({ t: 'circle', c: 'circle-1', cn: 'Choir', ct: 'Club' });
    expect(await verifyBarcode(`  ${wire}\n`, keys, NOW)).toEqual({
      ok: true,
      value: {
        id: 'code-1',
        target: 'circle',
        playerId: 'player-1',
        identityId: 'identity-1',
        name: 'Åsa 🌿',
        thumbnailUri: 'data:image/jpeg;base64,/9j/AAAA',
        imageUrl: 'https://pictures.test/asa.png',
        circleId: 'circle-1',
        circleName: 'Choir',
        circleType: 'Club',
        issuedAt: NOW - 60,
        expiresAt: NOW + 3_600,
        wire,
        keyId: 'k1',
        offline: false,
      },
    });
  });

  it('reads an offline code: its own id and times, the rest from the credential', async () => {
    const result = await verifyBarcode(await offline(), keys, NOW);
    expect(result).toMatchObject({
      ok: true,
      value: {
        id: 'offline-1',
        issuedAt: NOW,
        expiresAt: NOW + 600,
        name: 'Åsa 🌿',
        playerId: 'player-1',
        identityId: 'identity-1',
        offline: true,
      },
    });
  });

  it('accepts a check-in code online', async () => {
    const result = await verifyBarcode(await online({ t: 'attend', c: 'circle-1' }), keys, NOW);
    expect(result).toMatchObject({ ok: true, value: { target: 'attend', circleId: 'circle-1' } });
  });

  it('accepts either value of S, for the service and for the device', async () => {
    const code = await online();
    const flippedOnline = withSegment(code, 2, otherS(code.split('.')[2] ?? ''));
    const offlineWire = await offline();
    const flippedDevice = withSegment(offlineWire, 2, otherS(offlineWire.split('.')[2] ?? ''));
    const flippedService = withSegment(offlineWire, 4, otherS(offlineWire.split('.')[4] ?? ''));
    for (const wire of [flippedOnline, flippedDevice, flippedService]) {
      expect((await verifyBarcode(wire, keys, NOW)).ok).toBe(true);
    }
  });

  it('knows a key only once the table has it', async () => {
    const wire = await online({ k: 'k2' });
    expect(await verifyBarcode(wire, keys, NOW)).toEqual({ ok: false, problem: 'unknown_key' });
    const fetched = { ...keys, k2: service.publicKeyHex };
    expect((await verifyBarcode(wire, fetched, NOW)).ok).toBe(true);
  });

  const tampered = async (wire: Promise<string>, index: number, payload: JsonObject) =>
    withSegment(await wire, index, encodeJsonSegment(payload));

  const cases: [string, () => Promise<string>, VerifyProblem][] = [
    ['an unknown prefix', async () => withSegment(await online(), 0, 'KS9'), 'malformed'],
    [
      'a missing segment',
      async () => (await online()).split('.').slice(0, 2).join('.'),
      'malformed',
    ],
    ['an extra segment', async () => `${await online()}.more`, 'malformed'],
    ['a beacon', () => signedCode(BEACON_PREFIX, statement(), service), 'malformed'],
    ['no key id', () => online({ k: undefined }), 'malformed'],
    ['a key id missing from the table', () => online({ k: 'k9' }), 'unknown_key'],
    [
      'a changed payload',
      () => tampered(online(), 1, statement({ n: 'Mallory' })),
      'bad_signature',
    ],
    ['another signer', () => signedCode(BARCODE_PREFIX, statement(), stranger), 'bad_signature'],
    ['a newer version', () => online({ v: 2 }), 'unsupported'],
    ['an unknown target', () => online({ t: 'event' }), 'unsupported'],
    ['no player', () => online({ p: undefined }), 'malformed'],
    ['a name that is no text', () => online({ n: 7 }), 'malformed'],
    ['an expiry of now', () => online({ ea: NOW }), 'expired'],
    ['no expiry', () => online({ ea: undefined }), 'expired'],
    ['an expiry that is no number', () => online({ ea: String(NOW + 600) }), 'expired'],
    [
      'an offline code short of a segment',
      async () => (await offline()).split('.').slice(0, 4).join('.'),
      'malformed',
    ],
    ['an offline beacon', () => offline({}, {}, { prefix: OFFLINE_BEACON_PREFIX }), 'malformed'],
    ['a credential signed by another key', () => offline({}, { k: 'k9' }), 'unknown_key'],
    [
      'a changed credential',
      () => tampered(offline(), 3, credentialStatement({ n: 'Mallory' })),
      'bad_signature',
    ],
    ['a credential naming no device', () => offline({}, { d: undefined }), 'malformed'],
    ['a device key that is no key', () => offline({}, { d: '04abc' }), 'malformed'],
    [
      'a code signed by another device',
      () => offline({}, {}, { signer: stranger }),
      'bad_signature',
    ],
    [
      'a changed code payload',
      () => tampered(offline(), 1, codePayload({ ea: NOW + 9_999 })),
      'bad_signature',
    ],
    ['a code of a newer version', () => offline({ v: 2 }), 'unsupported'],
    ['a credential of a newer version', () => offline({}, { v: 2 }), 'unsupported'],
    ['a check-in credential', () => offline({}, { t: 'attend' }), 'unsupported'],
    ['a code without id', () => offline({ j: undefined }), 'malformed'],
    ['a credential without identity', () => offline({}, { i: undefined }), 'malformed'],
    ['an expired credential', () => offline({ ea: NOW + 60 }, { ea: NOW }), 'expired'],
    ['an expired code', () => offline({ ea: NOW }), 'expired'],
    ['a code without expiry', () => offline({ ea: undefined }), 'expired'],
    [
      'a code outliving its credential',
      () => offline({ ea: NOW + 601 }, { ea: NOW + 600 }),
      'expired',
    ],
  ];
  it.each(cases)('refuses %s', async (_, make, problem) => {
    expect(await verifyBarcode(await make(), keys, NOW)).toEqual({ ok: false, problem });
  });
});

describe('verifyBeacon', () => {
  const beacon = (code: JsonObject, credential?: JsonObject) =>
    offline(code, credential, { prefix: OFFLINE_BEACON_PREFIX });

  it('reads an offline beacon with its circle from the code', async () => {
    const wire = await beacon({ ia: NOW - 10, ea: NOW + 950, c: 'circle-7' });
    expect(await verifyBeacon(wire, keys, NOW)).toEqual({
      ok: true,
      value: {
        wire,
        id: 'offline-1',
        playerId: 'player-1',
        identityId: 'identity-1',
        name: 'Åsa 🌿',
        imageUrl: 'https://pictures.test/asa.png',
        circleId: 'circle-7',
        issuedAt: NOW - 10,
        expiresAt: NOW + 950,
        offline: true,
      },
    });
  });

  it('reads an online beacon', async () => {
    const wire = await signedCode(
      BEACON_PREFIX,
      statement({ t: 'anything', c: 'circle-2' }),
      service,
    );
    expect(await verifyBeacon(wire, keys, NOW)).toMatchObject({
      ok: true,
      value: { id: 'code-1', circleId: 'circle-2', offline: false },
    });
  });

  const cases: [string, () => Promise<string>, VerifyProblem][] = [
    ['a lifetime of 961 seconds', () => beacon({ ia: NOW - 1, ea: NOW + 960 }), 'expired'],
    ['no issue time', () => beacon({ ia: undefined }), 'expired'],
    ['a circle credential', () => beacon({}, { t: 'circle' }), 'unsupported'],
    ['an offline code', () => offline(), 'malformed'],
    ['an online code', () => online(), 'malformed'],
    [
      'an online beacon of a newer version',
      () => signedCode(BEACON_PREFIX, statement({ v: 2 }), service),
      'unsupported',
    ],
    [
      'an online beacon without name',
      () => signedCode(BEACON_PREFIX, statement({ n: undefined }), service),
      'malformed',
    ],
    [
      'an expired online beacon',
      () => signedCode(BEACON_PREFIX, statement({ ea: NOW - 1 }), service),
      'expired',
    ],
  ];
  it.each(cases)('refuses %s', async (_, make, problem) => {
    expect(await verifyBeacon(await make(), keys, NOW)).toEqual({ ok: false, problem });
  });
});

describe('anything scanned', () => {
  const segment = (text: string) => encodeBase64Url(new TextEncoder().encode(text));
  const junk: [string, unknown, TrustKeys?][] = [
    ['empty text', ''],
    ['dots only', '....'],
    ['a bare prefix', 'KS1'],
    ['characters outside base64url', 'KS1.!!!.###'],
    ['padding', `KS1.${segment('{"k":"k1"}')}==.AA`],
    ['an impossible base64 length', 'KS1.AAAAA.AAAA'],
    ['a JSON array', `KS1.${segment('[1,2]')}.AA`],
    ['JSON null', `KS1.${segment('null')}.AA`],
    ['a JSON number', `KS2.${segment('1')}.AA.${segment('2')}.AA`],
    ['broken UTF-8', `KS1.${encodeBase64Url(new Uint8Array([0x7b, 0xff, 0xfe, 0x7d]))}.AA`],
    ['not JSON', `KS1.${segment('{k:')}.AA`],
    ['a key id from the object prototype', `KS1.${segment('{"k":"__proto__"}')}.AA`],
    ['a key id named like a method', `KS1.${segment('{"k":"toString"}')}.AA`],
    ['a table key that is no hex', `KS1.${segment('{"k":"k1"}')}.AA`, { k1: 'zz'.repeat(65) }],
    [
      'a table key off the curve',
      `KS1.${segment('{"k":"k1"}')}.${'A'.repeat(86)}`,
      { k1: `04${'0'.repeat(128)}` },
    ],
    ['a signature of the wrong length', `KS1.${segment('{"k":"k1"}')}.AAAA`],
    ['no text at all', null],
    ['a number', 42],
    ['an object', { k: 'k1' }],
  ];
  it.each(junk)('answers a problem, never an error: %s', async (_, scanned, table) => {
    for (const verify of [verifyBarcode, verifyBeacon]) {
      const result = await verify(scanned as string, table ?? keys, NOW);
      expect(result.ok).toBe(false);
    }
  });
});
