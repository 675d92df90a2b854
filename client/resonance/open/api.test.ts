import { jsonAnswer } from '../../accounts/testing';
import {
  answerResonance,
  compareConnection,
  fetchResonance,
  fetchResonances,
  revealResonance,
} from './api';

let sent: { call: string; body: unknown }[] = [];
let answer: unknown;

beforeEach(() => {
  sent = [];
  answer = {};
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      const body = typeof init.body === 'string' ? JSON.parse(init.body) : undefined;
      sent.push({ call: `${init.method ?? 'GET'} ${pathname}${search}`, body });
      return jsonAnswer(200, answer);
    }),
  );
});

afterEach(() => vi.unstubAllGlobals());

describe('open resonance calls', () => {
  it.each<[string, () => Promise<unknown>, string, unknown]>([
    ['the first page', () => fetchResonances('tok'), 'GET /api/mobile/resonance', undefined],
    [
      'a later page of one engine, in engine-after-limit order',
      () => fetchResonances('tok', { limit: 20, after: 'c/1', engine: 'Skills' }),
      'GET /api/mobile/resonance?engine=Skills&after=c%2F1&limit=20',
      undefined,
    ],
    [
      'one resonance',
      () => fetchResonance('tok', 'r 1'),
      'GET /api/mobile/resonance/r%201',
      undefined,
    ],
    [
      'a yes with nothing chosen',
      () => answerResonance('tok', 'r1', { yes: true }),
      'POST /api/mobile/resonance/r1/answer',
      { yes: true, identityIds: [], allIdentities: false },
    ],
    [
      'a yes for all identities',
      () => answerResonance('tok', 'r1', { yes: true, allIdentities: true }),
      'POST /api/mobile/resonance/r1/answer',
      { yes: true, identityIds: [], allIdentities: true },
    ],
    [
      'a no',
      () => answerResonance('tok', 'r1', { yes: false, identityIds: ['i1'] }),
      'POST /api/mobile/resonance/r1/answer',
      { yes: false, identityIds: ['i1'], allIdentities: false },
    ],
    [
      'asking to see why',
      () => revealResonance('tok', 'r1'),
      'POST /api/mobile/resonance/r1/reveal',
      undefined,
    ],
    [
      'comparing a connection',
      () => compareConnection('tok', 'c1'),
      'POST /api/mobile/connections/c1/compare',
      undefined,
    ],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(sent).toEqual([{ call: path, body }]);
  });

  it('gives a page of normalised records, and no cursor when the service sends none', async () => {
    answer = { items: [{ id: 'r1', strength: 80, state: 'Open' }] };
    const page = await fetchResonances('tok');
    expect(page.nextCursor).toBeNull();
    expect(page.items).toMatchObject([{ id: 'r1', strength: 80, engines: null, reveal: null }]);
  });
});
