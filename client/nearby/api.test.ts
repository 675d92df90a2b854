import { recordServiceCalls, type SentCall } from '../foundation/transport/testing';
import * as api from './api';

const TOKEN = 'tok';
const P = '/api/mobile/presence';

let sent: SentCall[] = [];

beforeEach(() => {
  sent = recordServiceCalls(() => ({}));
});

afterEach(() => vi.unstubAllGlobals());

describe('presence calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    [
      'a report without accuracy sends null for it, and nothing it was not asked to',
      () =>
        api.reportPresence(TOKEN, {
          latitude: 52.5,
          longitude: 13.4,
          accuracyMeters: null,
          source: 'Web',
          reason: 'open',
          extra: 'x',
        } as never),
      'POST',
      P,
      { latitude: 52.5, longitude: 13.4, accuracyMeters: null, source: 'Web', reason: 'open' },
    ],
    ['a delete', () => api.deletePresence(TOKEN), 'DELETE', P, undefined],
    ['the people around', () => api.fetchNearby(TOKEN), 'GET', `${P}/nearby`, undefined],
    ['the own presence', () => api.fetchPresenceMe(TOKEN), 'GET', `${P}/me`, undefined],
    [
      'the shared locations',
      () => api.fetchSharedLocations(TOKEN),
      'GET',
      `${P}/shared`,
      undefined,
    ],
  ])('%s', async (_, call, method, path, body) => {
    await call();
    expect(sent).toEqual([{ method, path, body }]);
  });
});
