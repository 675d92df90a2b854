import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium } from '../support/chromium';
import { serveStatic, type RunningServer } from '../support/staticServer';

const DIST = fileURLToPath(new URL('../../client/dist/', import.meta.url));

let server: RunningServer;
let chromium: { browser: Browser; close: () => Promise<void> };

beforeAll(async () => {
  server = await serveStatic(DIST);
  chromium = await launchChromium();
});

afterAll(async () => {
  await chromium?.close();
  await server?.close();
});

async function openSignedIn(address: string): Promise<Page> {
  const page = await chromium.browser.newPage({ viewport: { width: 1180, height: 820 } });
  await page.goto(`${server.url}/onboarding/welcome`);
  await page.evaluate(() => localStorage.setItem('ks.standin.signedIn', 'yes'));
  await page.goto(`${server.url}${address}`);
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

  it('sends a signed-out visitor to the welcome screen, and on to sign-up in a browser', async () => {
    const page = await chromium.browser.newPage();
    await page.goto(`${server.url}/identity`);
    await page.getByRole('heading', { name: 'Find your people.' }).waitFor();
    expect(new URL(page.url()).pathname).toBe('/onboarding/welcome');
    await page.getByRole('button', { name: "Let's go" }).click();
    await page.waitForURL('**/onboarding/sign-up');
    await page.close();
  });
});
