import { jsonAnswer } from '../../accounts/testing';
import * as api from './api';
import { removeEntries } from './records';

const TOKEN = 'tok';
const TRICKY = 'a/b?c#d';
const T = encodeURIComponent(TRICKY);
const scope = { scopeKind: 'Identity', scopeId: 'id 7' } as const;

interface Sent {
  method: string;
  path: string; // path and query as they reach the service
  body: unknown;
  authorization: string | null;
}

let sent: Sent[] = [];
let answer: () => Response;

beforeEach(() => {
  sent = [];
  answer = () => jsonAnswer(200, { id: 't' });
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      const headers = init.headers as Record<string, string>;
      sent.push({
        method: init.method ?? 'GET',
        path: pathname + search,
        body: init.body === undefined ? undefined : JSON.parse(init.body as string),
        authorization: headers.Authorization ?? null,
      });
      return answer();
    }),
  );
});

afterEach(() => vi.unstubAllGlobals());

describe('term calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    [
      'searchTerms',
      () => api.searchTerms(TOKEN, 'Skill', 'first aid', 'pt-BR'),
      'GET',
      '/api/mobile/terms/search?kind=Skill&q=first+aid&locale=pt-BR',
      undefined,
    ],
    [
      'createTerm',
      () => api.createTerm(TOKEN, { kind: 'Interest', name: 'Psytrance', locale: 'de' }),
      'POST',
      '/api/mobile/terms',
      { kind: 'Interest', name: 'Psytrance', locale: 'de' },
    ],
    [
      'createTerm below a term',
      () => api.createTerm(TOKEN, { kind: 'Skill', name: 'CPR', locale: 'en', parentId: TRICKY }),
      'POST',
      '/api/mobile/terms',
      { kind: 'Skill', name: 'CPR', locale: 'en', parentId: TRICKY },
    ],
    [
      'fetchTerm',
      () => api.fetchTerm(TOKEN, TRICKY, 'en'),
      'GET',
      `/api/mobile/terms/${T}?locale=en`,
      undefined,
    ],
    [
      'setTermDescription',
      () => api.setTermDescription(TOKEN, TRICKY, 'en', 'Climbing low.'),
      'PUT',
      `/api/mobile/terms/${T}/description`,
      { locale: 'en', text: 'Climbing low.' },
    ],
    [
      'fetchTermRoots',
      () => api.fetchTermRoots(TOKEN, 'Interest', 'zh-Hans'),
      'GET',
      '/api/mobile/terms/roots?kind=Interest&locale=zh-Hans',
      undefined,
    ],
    [
      'fetchTermChildren',
      () => api.fetchTermChildren(TOKEN, TRICKY, 'en'),
      'GET',
      `/api/mobile/terms/${T}/children?locale=en`,
      undefined,
    ],
    [
      'addTermParent',
      () => api.addTermParent(TOKEN, TRICKY, 'p'),
      'POST',
      `/api/mobile/terms/${T}/parents`,
      { termId: 'p' },
    ],
    [
      'addTermChild',
      () => api.addTermChild(TOKEN, TRICKY, 'c'),
      'POST',
      `/api/mobile/terms/${T}/children`,
      { termId: 'c' },
    ],
    [
      'addTermName',
      () => api.addTermName(TOKEN, TRICKY, 'fr', 'Bloc'),
      'POST',
      `/api/mobile/terms/${T}/names`,
      { locale: 'fr', name: 'Bloc' },
    ],
    [
      'renameTermName',
      () => api.renameTermName(TOKEN, TRICKY, 'n/1#', 'fr', 'Blocs'),
      'PUT',
      `/api/mobile/terms/${T}/names/n%2F1%23?locale=fr`,
      { name: 'Blocs' },
    ],
    [
      'deleteTermName',
      () => api.deleteTermName(TOKEN, TRICKY, 'n/1#', 'fr'),
      'DELETE',
      `/api/mobile/terms/${T}/names/n%2F1%23?locale=fr`,
      undefined,
    ],
    [
      'optimizeTerms',
      () => api.optimizeTerms(TOKEN, 'Skill'),
      'POST',
      '/api/mobile/terms/optimize',
      { kind: 'Skill' },
    ],
    [
      'reportTerm',
      () =>
        api.reportTerm(TOKEN, TRICKY, {
          reason: 'SpamOrScam',
          details: 'ads',
          reporterIdentityId: 'i-1',
          locale: 'en',
        }),
      'POST',
      `/api/mobile/terms/${T}/report`,
      { reason: 'SpamOrScam', details: 'ads', reporterIdentityId: 'i-1', locale: 'en' },
    ],
    [
      'reportTerm without details or reporter',
      () =>
        api.reportTerm(TOKEN, TRICKY, {
          reason: 'Other',
          details: '',
          reporterIdentityId: null,
          locale: 'en',
        }),
      'POST',
      `/api/mobile/terms/${T}/report`,
      { reason: 'Other', locale: 'en' },
    ],
    [
      'fetchScopeTerms',
      () => api.fetchScopeTerms(TOKEN, scope, 'Skill', 'en'),
      'GET',
      '/api/mobile/resonance/terms?scopeKind=Identity&scopeId=id+7&kind=Skill&locale=en',
      undefined,
    ],
    [
      'saveScopeTerms',
      () => api.saveScopeTerms(TOKEN, scope, 'Skill', 'en', removeEntries('a', ['b'])),
      'PUT',
      '/api/mobile/resonance/terms',
      {
        scopeKind: 'Identity',
        scopeId: 'id 7',
        kind: 'Skill',
        locale: 'en',
        entries: [
          { termId: 'a', mode: 'Remove' },
          { termId: 'b', mode: 'Remove' },
        ],
      },
    ],
  ])('%s', async (_, call, method, path, body) => {
    await call();
    expect(sent).toEqual([{ method, path, body, authorization: `Bearer ${TOKEN}` }]);
  });
});

describe('answers', () => {
  it('reads an empty search answer as no suggestions', async () => {
    answer = () => new Response('', { status: 200 });
    expect(await api.searchTerms(TOKEN, 'Skill', 'zz', 'en')).toEqual([]);
  });

  it('fills what a term leaves out', async () => {
    answer = () =>
      jsonAnswer(200, { id: 't', kind: 'Something', lastReviewedUtc: '2025-03-01T10:00:00' });
    expect(await api.fetchTerm(TOKEN, 't', 'en')).toEqual({
      id: 't',
      kind: 'Interest',
      names: [],
      description: null,
      parents: [],
      children: [],
      memberCount: 0,
      lastReviewedUtc: '2025-03-01T10:00:00Z',
    });
  });

  it('reads a list entry without direction or weight as "Both" and 1', async () => {
    answer = () =>
      jsonAnswer(200, {
        resolved: [{ termId: 'a', name: 'Erste Hilfe', englishName: 'First aid' }],
      });
    const terms = await api.fetchScopeTerms(TOKEN, scope, 'Skill', 'de');
    expect(terms).toEqual({
      resolved: [
        {
          termId: 'a',
          name: 'Erste Hilfe',
          englishName: 'First aid',
          sharedCount: 0,
          inherited: false,
          ancestors: [],
          direction: 'Both',
          weight: 1,
        },
      ],
      own: [],
    });
  });

  it('reads summaries with their counts defaulted and the English name falling back to the name', async () => {
    answer = () => jsonAnswer(200, [{ id: 's', name: 'Sauerteig' }]);
    expect(await api.fetchTermRoots(TOKEN, 'Interest', 'de')).toEqual([
      { id: 's', name: 'Sauerteig', englishName: 'Sauerteig', memberCount: 0, childCount: 0 },
    ]);
  });

  it('reads an optimize run that did nothing', async () => {
    answer = () => jsonAnswer(200, {});
    expect(await api.optimizeTerms(TOKEN, 'Skill')).toEqual({
      failed: false,
      called: false,
      reviewed: 0,
      parentsCreated: 0,
      linksAdded: 0,
      namesAdded: 0,
    });
  });
});
