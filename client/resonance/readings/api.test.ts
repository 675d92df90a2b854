import { jsonAnswer } from '../../accounts/testing';
import { fetchEngineReading, searchPlaces } from './api';

let sent: string[] = [];
let body: unknown;

beforeEach(() => {
  sent = [];
  body = {};
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const { pathname, search } = new URL(url);
      sent.push(pathname + search);
      if (init.signal?.aborted) throw new DOMException('aborted', 'AbortError');
      return jsonAnswer(200, body);
    }),
  );
});

afterEach(() => vi.unstubAllGlobals());

describe('reading and place calls', () => {
  it.each<[string, () => Promise<unknown>, string]>([
    [
      "today's reading",
      () => fetchEngineReading('tok', 'Astrology'),
      '/api/mobile/resonance/engines/Astrology/reading',
    ],
    [
      'an engine key and date that need encoding',
      () => fetchEngineReading('tok', 'a/b c', { date: '2026-01-02&x=1' }),
      '/api/mobile/resonance/engines/a%2Fb%20c/reading?date=2026-01-02%26x%3D1',
    ],
    [
      'a place search in the interface language',
      () => searchPlaces('tok', 'São Paulo & co', 'pt-BR'),
      '/api/mobile/places/search?q=S%C3%A3o+Paulo+%26+co&lang=pt-BR',
    ],
  ])('%s', async (_name, call, path) => {
    await call();
    expect(sent).toEqual([path]);
  });

  it('normalises the reading it receives', async () => {
    body = { Engine: 'Jyotish', State: 'unavailable' };
    await expect(fetchEngineReading('tok', 'Jyotish')).resolves.toMatchObject({
      engine: 'Jyotish',
      state: 'unavailable',
      layers: [],
    });
  });

  it('is cancelled through its signal', async () => {
    const controller = new AbortController();
    controller.abort();
    await expect(
      fetchEngineReading('tok', 'Astrology', { signal: controller.signal }),
    ).rejects.toThrow();
  });

  it.each<[string, unknown, unknown[]]>([
    ['an object', { items: [] }, []],
    ['null', null, []],
    ['text', 'Lisbon', []],
    [
      'a list, dropping suggestions that could not be picked',
      [
        { name: 'Lisboa', latitude: 38.72, longitude: -9.14, timeZoneId: 'Europe/Lisbon' },
        { name: 'Nowhere', latitude: 1, longitude: 2 },
        { name: '', latitude: 1, longitude: 2, timeZoneId: 'UTC' },
        { name: 'Nowhere', latitude: '1', longitude: 2, timeZoneId: 'UTC' },
        7,
      ],
      [{ name: 'Lisboa', latitude: 38.72, longitude: -9.14, timeZoneId: 'Europe/Lisbon' }],
    ],
  ])('a place search answering %s', async (_name, answer, places) => {
    body = answer;
    await expect(searchPlaces('tok', 'Lis', 'pt')).resolves.toEqual(places);
  });
});
