import { describe, expect, it } from 'vitest';
import { useTermsEmulator } from './terms/fixture.ts';

const { member, call } = useTermsEmulator();

async function search(q: string, lang = 'en') {
  const query = new URLSearchParams({ q, lang });
  const { status, body } = await call('GET', `/api/mobile/places/search?${query}`, member('Wren'));
  expect(status).toBe(200);
  return body as { name: string; latitude: number; longitude: number; timeZoneId: string }[];
}

describe('place search', () => {
  const CASES: [string, string, string, string][] = [
    // query, lang, first name, its zone
    ['Lisbon', 'pt', 'Lisboa', 'Europe/Lisbon'],
    ['lisboa', 'en', 'Lisbon', 'Europe/Lisbon'],
    ['東京', 'en', 'Tokyo', 'Asia/Tokyo'],
    ['tokyo', 'ja', '東京', 'Asia/Tokyo'],
    ['munchen', 'de', 'München', 'Europe/Berlin'],
    ['Munich', 'pt-BR', 'Munich', 'Europe/Berlin'],
    ['new york', 'pt-BR', 'Nova York', 'America/New_York'],
    ['new york', 'pt-PT', 'Nova Iorque', 'America/New_York'],
    ['taipei', 'zh-Hant', '臺北', 'Asia/Taipei'],
    ['sao', 'en', 'São Paulo', 'America/Sao_Paulo'],
  ];

  it.each(CASES)('%s in %s finds %s', async (q, lang, name, timeZoneId) => {
    const [first] = await search(q, lang);
    expect(first).toMatchObject({ name, timeZoneId });
    expect(Math.abs(first!.latitude)).toBeLessThanOrEqual(90);
  });

  it('answers the whole name before a mere part of one', async () => {
    const names = (await search('san')).map((place) => place.name);
    expect(names.length).toBeGreaterThan(5);
    expect(names).toEqual(expect.arrayContaining(['San Diego', 'Santiago', 'San Juan']));
    expect((await search('porto'))[0]!.name).toBe('Porto');
  });

  it.each(['', 's', ' s ', 'qq'])('answers nothing for "%s"', async (q) => {
    expect(await search(q)).toEqual([]);
  });

  it('needs a token', async () => {
    expect((await call('GET', '/api/mobile/places/search?q=san', null)).status).toBe(401);
  });
});
