import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, storeSession } from '../support/session';

const stack = useClientStack();

async function openSignedIn(address: string, locale = 'en-US'): Promise<Page> {
  const page = await stack.browser.newPage({ viewport: { width: 1180, height: 820 }, locale });
  await page.goto(`${stack.server.url}/onboarding/welcome`);
  await storeSession(page, await registerMember(stack.emulator.url));
  await page.goto(`${stack.server.url}${address}`);
  return page;
}

describe('the client in Chromium', () => {
  it('shows the home screen with its five rows under the tab bar', async () => {
    const page = await openSignedIn('/');
    await page.getByRole('heading', { name: 'Connect' }).waitFor();
    const rows = await page.locator('main li').allInnerTexts();
    expect(rows.map((row) => row.split('\n')[0])).toEqual([
      'Chat',
      'Voice',
      'Video',
      'Play together in VR',
      'Meet in real life',
    ]);
    expect(await page.getByRole('tab').count()).toBe(5);
    await page.screenshot({ path: 'artifacts/home.png' });
    await page.close();
  });

  it('opens a route page straight from its address and moves between tabs', async () => {
    const page = await openSignedIn('/circles');
    await page.getByRole('heading', { name: 'Circles' }).waitFor();
    expect(await page.getByRole('tab', { name: 'Circles' }).getAttribute('aria-selected')).toBe('true');
    await page.getByRole('tab', { name: 'Your people' }).click();
    await page.getByRole('heading', { name: 'Your people' }).waitFor();
    expect(new URL(page.url()).pathname).toBe('/connections');
    await page.close();
  });

  it('shows the fallback with version, address and error when a screen cannot load, and Open Connect brings home back', async () => {
    const page = await openSignedIn('/');
    await page.getByRole('heading', { name: 'Connect' }).waitFor();
    await page.route(`${stack.server.url}/assets/**`, (route) => route.abort());
    await page.getByRole('tab', { name: 'Circles' }).click();
    await page.getByRole('heading', { name: 'This screen ran into a problem and stopped.' }).waitFor();
    const details = await page.getByLabel('Error details').innerText();
    // The first line: the version, two blanks, the address.
    expect(details.split('\n')[0]).toMatch(/^\S.* {2}\/circles$/);
    // Whichever of the screen's files fails first names the error: its code or its styles.
    expect(details).toMatch(/Failed to fetch dynamically imported module|Unable to preload CSS/);
    await page.screenshot({ path: 'artifacts/screen-failure.png' });
    await page.unroute(`${stack.server.url}/assets/**`);
    await page.getByRole('button', { name: 'Open Connect' }).click();
    await page.getByRole('heading', { name: 'Connect' }).waitFor();
    expect(new URL(page.url()).pathname).toBe('/');
    await page.close();
  });

  it('sends a signed-out visitor to the welcome screen, and on to sign-up in a browser', async () => {
    const page = await stack.browser.newPage();
    await page.goto(`${stack.server.url}/identity`);
    await page.getByRole('heading', { name: 'Find your people.' }).waitFor();
    expect(new URL(page.url()).pathname).toBe('/onboarding/welcome');
    await page.getByRole('button', { name: "Let's go" }).click();
    await page.waitForURL('**/onboarding/sign-up');
    await page.close();
  });

  const table = (code: string) =>
    JSON.parse(readFileSync(new URL(`../../client/locales/${code}.json`, import.meta.url), 'utf8'));

  it.each([
    ['en-US', 'en', 'ltr'],
    ['de-DE', 'de', 'ltr'],
    ['ar-EG', 'ar', 'rtl'],
    ['ja-JP', 'ja', 'ltr'],
  ])('speaks the device language %s on the home screen, in its direction, with nothing cut off', async (device, code, dir) => {
    const texts = table(code).app.connect;
    const page = await openSignedIn('/', device);
    await page.getByRole('heading', { name: texts.title }).waitFor();
    expect(await page.evaluate(() => document.documentElement.dir)).toBe(dir);
    for (const row of ['chat', 'voice', 'video', 'vr', 'real']) {
      await page.getByText(texts[row], { exact: true }).waitFor();
    }
    // The window's smallest size and a large one.
    for (const [width, height] of [
      [880, 600],
      [1400, 1000],
    ]) {
      await page.setViewportSize({ width, height });
      const clipped = await page.evaluate(() =>
        [...document.querySelectorAll('main li *, [role="tablist"], h1')]
          .filter((el) => {
            const box = el.getBoundingClientRect();
            return el.scrollWidth > el.clientWidth + 1 || box.left < 0 || box.right > window.innerWidth;
          })
          .map((el) => el.textContent),
      );
      expect(clipped).toEqual([]);
      await page.screenshot({ path: `artifacts/home-${code}-${width}.png` });
    }
    await page.close();
  });

  it.each([
    ['en-US', 'en'],
    ['ar-EG', 'ar'],
  ])('keeps the language band filled as it drifts in %s, and holds it still for the keyboard', async (device, code) => {
    const page = await stack.browser.newPage({ viewport: { width: 880, height: 600 }, locale: device });
    await page.goto(`${stack.server.url}/onboarding/welcome`);
    const band = page.getByRole('navigation', { name: table(code).app.language.label });
    await band.waitFor();
    await page.waitForTimeout(3000);
    const cover = await band.evaluate((nav) => {
      const outer = nav.getBoundingClientRect();
      const track = nav.firstElementChild!.getBoundingClientRect();
      return { startGap: track.left - outer.left, endGap: outer.right - track.right };
    });
    expect(cover.startGap).toBeLessThanOrEqual(1);
    expect(cover.endGap).toBeLessThanOrEqual(1);

    await page.keyboard.press('Tab');
    const focused = page.locator(':focus');
    expect(await band.evaluate((nav) => nav.contains(document.activeElement))).toBe(true);
    const before = await focused.boundingBox();
    await page.waitForTimeout(1000);
    expect(await focused.boundingBox()).toEqual(before);
    await page.close();
  });
});
