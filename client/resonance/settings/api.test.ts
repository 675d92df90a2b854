import { jsonAnswer } from '../../accounts/testing';
import type { Scope } from '../terms/scope';
import * as api from './api';

const TOKEN = 'tok';
const member: Scope = { scopeKind: 'Member', scopeId: 'p-1' };
const membership: Scope = { scopeKind: 'CircleMembership', scopeId: 'm/3' };

let sent: { method: string; path: string; body: unknown }[] = [];
let body: unknown;

beforeEach(() => {
  sent = [];
  body = {};
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      sent.push({
        method: init.method ?? 'GET',
        path: pathname + search,
        body: init.body === undefined ? undefined : JSON.parse(init.body as string),
      });
      return jsonAnswer(200, body);
    }),
  );
});

afterEach(() => vi.unstubAllGlobals());

describe('resonance settings calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    [
      'settings of the account, without an id',
      () => api.fetchResonanceSettings(TOKEN, member),
      'GET',
      '/api/mobile/resonance/settings?scope=Member',
      undefined,
    ],
    [
      'settings of a membership',
      () => api.fetchResonanceSettings(TOKEN, membership),
      'GET',
      '/api/mobile/resonance/settings?scope=CircleMembership&id=m%2F3',
      undefined,
    ],
    [
      'a save, naming the scope in the body',
      () => api.saveResonanceSettings(TOKEN, member, { threshold: 'Inherit', engines: [] }),
      'PUT',
      '/api/mobile/resonance/settings',
      { threshold: 'Inherit', engines: [], scopeKind: 'Member', scopeId: 'p-1' },
    ],
    [
      'the engines',
      () => api.fetchResonanceEngines(TOKEN),
      'GET',
      '/api/mobile/resonance/engines',
      undefined,
    ],
    [
      'separation statistics',
      () => api.fetchSeparationStats(TOKEN, membership),
      'GET',
      '/api/mobile/resonance/separation/stats?scope=CircleMembership&id=m%2F3',
      undefined,
    ],
  ])('%s', async (_, call, method, path, sentBody) => {
    await call();
    expect(sent).toEqual([{ method, path, body: sentBody }]);
  });
});

describe('answers', () => {
  it('fill what the service leaves out and drop what no client can use', async () => {
    body = {
      threshold: 'High',
      thresholdOwn: 'Sometimes',
      skillCount: 4,
      engines: [{ key: 'Work', facets: ['Work', 3], state: 'maybe' }, { state: 'on' }],
    };
    expect(await api.fetchResonanceSettings(TOKEN, member)).toEqual({
      threshold: 'High',
      thresholdOwn: null,
      notifyLevel: 'Quietly',
      notifyOwn: null,
      skillCount: 4,
      interestCount: 0,
      openCount: 0,
      nearbyStrangers: null,
      engines: [
        {
          key: 'Work',
          group: '',
          state: 'inherit',
          on: false,
          notifyLevel: 'Quietly',
          notifyOwn: null,
          isImplemented: true,
          isSetUp: false,
          inputs: [],
          facets: ['Work'],
          facetsOn: null,
          facetsOwn: null,
          hasShowPath: false,
          showPath: false,
          setupUrl: null,
        },
      ],
    });
  });

  it('keep separation counts the service left open as null', async () => {
    body = { first: 2, second: 5, fourth: 1, inCircleFirst: null, on: true };
    expect(await api.fetchSeparationStats(TOKEN, member)).toEqual({
      first: 2,
      second: 5,
      third: null,
      fourth: 1,
      inCircleFirst: null,
      inCircleSecond: null,
      on: true,
    });
  });
});
