import { recordServiceCalls, type SentCall } from '../foundation/transport/testing';
import * as api from './api';

const TOKEN = 'tok';

let sent: SentCall[] = [];
let body: unknown;

beforeEach(() => {
  body = {};
  sent = recordServiceCalls(() => body);
});

afterEach(() => vi.unstubAllGlobals());

const C = '/api/mobile/connections';

describe('connection calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    ['the first page, without a query', () => api.fetchConnections(TOKEN), 'GET', C, undefined],
    [
      'a page with every query field, in its order',
      () =>
        api.fetchConnections(TOKEN, { limit: 50, after: 'c/2', circle: 'ci 1', status: 'Pending' }),
      'GET',
      `${C}?status=Pending&circle=ci+1&after=c%2F2&limit=50`,
      undefined,
    ],
    ['one record', () => api.fetchConnection(TOKEN, 'c1'), 'GET', `${C}/c1`, undefined],
    [
      'a request',
      () => api.requestConnection(TOKEN, 'p-2', 'id-1'),
      'POST',
      `${C}/request`,
      { targetPlayerId: 'p-2', identityId: 'id-1' },
    ],
    [
      'an accept',
      () => api.acceptConnection(TOKEN, 'c1', 'id-1'),
      'POST',
      `${C}/c1/accept`,
      { identityId: 'id-1' },
    ],
    ['a block', () => api.blockConnection(TOKEN, 'c1'), 'POST', `${C}/c1/block`, undefined],
    ['a remove', () => api.removeConnection(TOKEN, 'c1'), 'POST', `${C}/c1/remove`, undefined],
    [
      'sharing without the any-identity switch',
      () => api.setConnectionSharing(TOKEN, 'c1', { identityId: null, location: 'Precise' }),
      'POST',
      `${C}/c1/sharing`,
      { identityId: null, location: 'Precise' },
    ],
    [
      'sharing with the any-identity switch',
      () =>
        api.setConnectionSharing(TOKEN, 'c1', {
          identityId: 'id-1',
          location: 'Approximate',
          locationAnyIdentity: false,
        }),
      'POST',
      `${C}/c1/sharing`,
      { identityId: 'id-1', location: 'Approximate', locationAnyIdentity: false },
    ],
    [
      'the settings',
      () => api.fetchConnectionSettings(TOKEN, 'c1'),
      'GET',
      `${C}/c1/settings`,
      undefined,
    ],
    [
      'one setting, alone',
      () => api.setConnectionSettings(TOKEN, 'c1', 'messages', 'Never'),
      'POST',
      `${C}/c1/settings`,
      { messages: 'Never' },
    ],
    [
      'a location request',
      () => api.requestLocationSharing(TOKEN, 'c1'),
      'POST',
      `${C}/c1/sharing/request`,
      undefined,
    ],
    [
      'the presented identities',
      () => api.fetchPresentedIdentities(TOKEN, 'c1'),
      'GET',
      `${C}/c1/identities`,
      undefined,
    ],
    [
      'their own name',
      () => api.choosePresentedIdentity(TOKEN, 'c1', null, 'Theirs'),
      'PUT',
      `${C}/c1/identity`,
      { identityId: null, mode: 'Theirs' },
    ],
    [
      'a report with details, trimmed',
      () =>
        api.sendConnectionReport(TOKEN, {
          connectionId: 'c1',
          reporterIdentityId: 'id-1',
          reason: 'Harassment',
          details: '  kept calling  ',
          potentiallyCriminal: true,
          locale: 'de',
        }),
      'POST',
      '/api/mobile/reports',
      {
        connectionId: 'c1',
        reporterIdentityId: 'id-1',
        reason: 'Harassment',
        details: 'kept calling',
        potentiallyCriminal: true,
        blocked: true,
        locale: 'de',
        context: 'connection',
      },
    ],
    [
      'a report with blank details, leaving them out',
      () =>
        api.sendConnectionReport(TOKEN, {
          connectionId: 'c1',
          reporterIdentityId: null,
          reason: 'Other',
          details: '   ',
          potentiallyCriminal: false,
          locale: 'en',
        }),
      'POST',
      '/api/mobile/reports',
      {
        connectionId: 'c1',
        reporterIdentityId: null,
        reason: 'Other',
        potentiallyCriminal: false,
        blocked: true,
        locale: 'en',
        context: 'connection',
      },
    ],
  ])('%s', async (_, call, method, path, sentBody) => {
    await call();
    expect(sent).toEqual([{ method, path, body: sentBody }]);
  });
});

describe('ids in paths', () => {
  it.each([
    ['x/../../circles/Y/leave', `${C}/x%2F..%2F..%2Fcircles%2FY%2Fleave/accept`],
    ['a?b#c', `${C}/a%3Fb%23c/accept`],
    ['%2e%2e', `${C}/%252e%252e/accept`],
    ['...', `${C}/.../accept`],
  ])('%s stays one segment', async (id, path) => {
    await api.acceptConnection(TOKEN, id, 'id-1');
    expect(sent.map((call) => call.path)).toEqual([path]);
  });

  it.each(['..', '.', ''])('%j is refused as a rejection, without a call', async (id) => {
    await expect(api.blockConnection(TOKEN, id)).rejects.toThrow('cannot be a service path');
    await expect(api.fetchConnection(TOKEN, id)).rejects.toThrow();
    expect(sent).toEqual([]);
  });
});

describe('answers', () => {
  it('give the page and its cursor, dropping records without an id', async () => {
    body = { items: [{ id: 'c1', status: 'Accepted' }, { status: 'Pending' }], nextCursor: 'n2' };
    const page = await api.fetchConnections(TOKEN);
    expect(page.items.map((item) => item.id)).toEqual(['c1']);
    expect(page.nextCursor).toBe('n2');
    body = { items: [] };
    expect(await api.fetchConnections(TOKEN)).toEqual({ items: [], nextCursor: null });
  });

  it('give the moment of a location request as an instant with a zone', async () => {
    body = { requestedUtc: '2024-05-01T10:00:00' };
    expect(await api.requestLocationSharing(TOKEN, 'c1')).toBe('2024-05-01T10:00:00Z');
  });

  it('give the id of a report', async () => {
    body = { id: 'abcdef123456' };
    expect(await api.sendConnectionReport(TOKEN, reportOf('c1'))).toEqual({ id: 'abcdef123456' });
  });
});

function reportOf(connectionId: string): api.ConnectionReport {
  return {
    connectionId,
    reporterIdentityId: null,
    reason: 'SpamOrScam',
    potentiallyCriminal: false,
    locale: 'en',
  };
}
