import { recordServiceCalls, type SentCall } from '../../foundation/transport/testing';
import * as api from './api';

let sent: SentCall[] = [];
let body: unknown;

beforeEach(() => {
  body = {};
  sent = recordServiceCalls(() => body);
});

afterEach(() => vi.unstubAllGlobals());

const ITEM = { payload: 'KS2.a.b.c.d', identityId: 'i1', acceptedAt: '2027-01-02T03:04:05.000Z' };

describe('barcode calls', () => {
  it('asks for a credential for this device key, labelled as the web client', async () => {
    body = { id: 'cr1', credential: 'KSC1.x.y' };
    const key = `04${'a'.repeat(128)}`;
    expect(await api.issueCredential('tok', 'identity', 'i1', null, key)).toEqual({
      id: 'cr1',
      credential: 'KSC1.x.y',
    });
    expect(sent).toEqual([
      {
        method: 'POST',
        path: '/api/mobile/barcodes/credential',
        body: {
          target: 'identity',
          identityId: 'i1',
          circleId: null,
          devicePublicKey: key,
          deviceLabel: 'Web',
        },
      },
    ]);
  });

  it('refuses an answer without a credential', async () => {
    body = { id: 'cr1' };
    await expect(api.issueCredential('tok', 'circle', 'i1', 'c1', 'x')).rejects.toThrow();
  });

  it('reads the published keys, skipping entries it cannot use', async () => {
    body = [{ kid: 'k', publicKey: 'abc' }, { kid: 'k2' }, null];
    expect(await api.fetchBarcodeKeys()).toEqual([{ kid: 'k', publicKey: 'abc' }]);
    expect(sent[0]).toMatchObject({ method: 'GET', path: '/api/mobile/barcodes/keys' });
  });

  it.each([
    ['connections', api.redeemConnections, '/api/mobile/connections/redeem-offline'],
    ['circles', api.redeemCircles, '/api/mobile/circles/redeem-offline'],
  ])('redeems %s accepted offline, one result per item', async (_case, redeem, path) => {
    body = { results: [{ status: 'ok', connectionId: 'c9' }, { code: 'barcode_invalid' }] };
    expect(await redeem('tok', [ITEM, ITEM])).toEqual([
      { status: 'ok', code: null, error: null, connectionId: 'c9', circleId: null },
      {
        status: 'failed',
        code: 'barcode_invalid',
        error: null,
        connectionId: null,
        circleId: null,
      },
    ]);
    expect(sent).toEqual([{ method: 'POST', path, body: { items: [ITEM, ITEM] } }]);
  });

  it('fails a redemption answered without results', async () => {
    body = {};
    await expect(api.redeemConnections('tok', [ITEM])).rejects.toThrow();
  });
});
