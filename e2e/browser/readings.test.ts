import type { Page } from 'playwright-core';
import { afterEach, describe, expect, it } from 'vitest';
import { natalItem, readingTexts, type ServiceReading } from '../support/readingTexts';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Reading a birth chart in Chromium against the emulator: from the resonance tab to one engine's
// reading, in English and then in Arabic, and a typed birthplace that the service locates later.

const stack = useClientStack();

interface Place {
  name: string;
  latitude: number;
  longitude: number;
  timeZoneId: string;
}

async function withBirthData(member: Member, birthChart: object): Promise<void> {
  await stack.emulator.service('PATCH', '/api/mobile/account', member.token, {
    birthDate: '1990-05-17',
    birthChart,
  });
}

async function pickedPlace(member: Member, query: string): Promise<Place> {
  const places = (await stack.emulator.service(
    'GET',
    `/api/mobile/places/search?${new URLSearchParams({ q: query, lang: 'en' })}`,
    member.token,
  )) as Place[];
  return places[0]!;
}

const readingOf = (member: Member, engine: string) =>
  stack.emulator.service('GET', `/api/mobile/resonance/engines/${engine}/reading`, member.token) as Promise<ServiceReading>;

// A span showing exactly this text, line breaks included (the caption under a screen's title).
const showsExactly = (page: Page, text: string) =>
  page.waitForFunction((wanted) => [...document.querySelectorAll('span')].some((el) => el.innerText === wanted), text);

afterEach(async () => {
  await stack.emulator.control('POST', '/__test/reset');
});

describe('readings in Chromium', () => {
  it('reads an engine from "From your birth chart" in English, then in Arabic from right to left', async () => {
    const member = await registerMember(stack.emulator.url, 'Wren');
    const { name, latitude, longitude, timeZoneId } = await pickedPlace(member, 'Lisbon');
    await withBirthData(member, { birthTimeLocal: '07:45', birthPlace: name, latitude, longitude, timeZoneId });
    const reading = await readingOf(member, 'Astrology');
    const item = natalItem(reading);

    const page = await stack.openAs(member, '/resonance');
    await page.getByRole('button', { name: /From your birth chart/ }).click();
    await page.getByRole('heading', { name: 'From your birth chart', level: 1 }).waitFor();
    const english = readingTexts('en', 'astrology');
    await page.getByRole('button', { name: english.engineName('astrology') }).click();
    await page.getByRole('heading', { name: english.engineName('astrology'), level: 1 }).waitFor();
    await showsExactly(page, english.caption(reading.summary));
    await page.getByText(english.jargon(item), { exact: true }).waitFor();
    await page.getByRole('heading', { name: 'Your chart', level: 2 }).waitFor();
    await page.screenshot({ path: 'artifacts/reading-en.png', fullPage: true });

    await page.evaluate(() => localStorage.setItem('ks.locale', 'ar'));
    await page.reload();
    const arabic = readingTexts('ar', 'astrology');
    await page.getByRole('heading', { name: arabic.engineName('astrology'), level: 1 }).waitFor();
    expect(await page.evaluate(() => document.documentElement.dir)).toBe('rtl');
    await showsExactly(page, arabic.caption(reading.summary));
    await page.getByText(arabic.jargon(item), { exact: true }).waitFor();
    await page.screenshot({ path: 'artifacts/reading-ar.png', fullPage: true });
    await page.close();
  }, 60_000);

  it('tells the member their typed birthplace is still being located, then reads once it is', async () => {
    const member = await registerMember(stack.emulator.url, 'Sorrel');
    await withBirthData(member, { birthTimeLocal: '23:10', birthPlace: 'Porto' });
    const page = await stack.openAs(member, '/resonance/chart/Jyotish');
    await page.getByText('Your birthplace is still being located. Look again in a little while.').waitFor();

    await stack.emulator.control('POST', '/__test/clock', { offsetMs: 31_000 });
    await page.getByRole('button', { name: 'Refresh' }).click();
    const reading = await readingOf(member, 'Jyotish');
    expect(reading).toMatchObject({ state: 'ready' });
    const english = readingTexts('en', 'jyotish');
    await showsExactly(page, english.caption(reading.summary));
    await page.getByText(english.jargon(natalItem(reading)), { exact: true }).waitFor();
    expect(await page.getByText(/still being located/).count()).toBe(0);
    await page.close();
  }, 60_000);
});
