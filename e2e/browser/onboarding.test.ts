import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { base32Decode, totpCode } from '../../emulator/src/routes/membership/totp';
import { useClientStack } from '../support/stack';

// The signed-out side in Chromium against the real emulator: sign-up with an email code, logging
// out, log-in with the password and an authenticator code, and a provider sign-in through the
// emulator's stand-in provider page.

const stack = useClientStack();

// Screens fade in; the picture is taken once they stand still.
async function shot(page: Page, name: string) {
  await page.waitForTimeout(700);
  await page.screenshot({ path: `artifacts/onboarding-${name}.png` });
}

async function newPage(): Promise<Page> {
  const page = await stack.browser.newPage({ viewport: { width: 1180, height: 820 } });
  await page.goto(`${stack.server.url}/onboarding/welcome`);
  await page.getByRole('heading', { name: 'Find your people.' }).waitFor();
  return page;
}

async function atHome(page: Page) {
  await page.getByRole('heading', { name: 'Connect' }).waitFor();
  expect(new URL(page.url()).pathname).toBe('/');
}

// Logging this device out from the identity tab; the client starts afresh at the welcome screen.
async function logOutHere(page: Page) {
  await page.getByRole('tab', { name: 'Identity' }).click();
  await page.getByRole('button', { name: 'Log out', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Log out of this device?' });
  await dialog.getByRole('button', { name: 'Log out', exact: true }).click();
  await page.getByRole('heading', { name: 'Find your people.' }).waitFor();
  expect(new URL(page.url()).pathname).toBe('/onboarding/welcome');
  expect(await page.evaluate(() => localStorage.getItem('ks.player.id'))).toBeNull();
}

const AUTHENTICATOR_SECRET = 'JBSWY3DPEHPK3PXPJBSWY3DP';

describe('the signed-out side in Chromium', () => {
  it('signs up with an email code, enters, logs out, and logs in again with an authenticator code', async () => {
    const email = `wren-${Date.now()}@example.org`;
    const password = 'Correct-horse-1';
    const page = await newPage();
    await shot(page, 'welcome');
    await page.getByRole('button', { name: "Let's go" }).click();
    await page.getByRole('heading', { name: 'First, your email address' }).waitFor();
    await shot(page, 'sign-up-email');
    await page.getByPlaceholder('Your email address').fill(email);
    await page.getByRole('button', { name: 'Send me a code' }).click();

    await page.getByRole('heading', { name: 'Check your email' }).waitFor();
    const { code } = (await stack.emulator.control('GET', `/__test/outbox?to=${encodeURIComponent(email)}`)) as {
      code: string;
    };
    await page.getByRole('textbox', { name: 'Check your email' }).fill(code);
    await shot(page, 'sign-up-code');
    await page.getByRole('button', { name: 'Continue', exact: true }).click();

    await page.getByRole('heading', { name: 'Choose a password' }).waitFor();
    await page.getByLabel('New password', { exact: true }).fill(password);
    await page.getByLabel('Repeat the new password').fill(password);
    await shot(page, 'sign-up-password');
    await page.getByRole('button', { name: 'Continue', exact: true }).click();

    await page.getByRole('heading', { name: 'Who are you now?' }).waitFor();
    await page.getByPlaceholder('Your name').fill('Wren Ashby');
    await shot(page, 'profile');
    await page.getByRole('button', { name: 'Enter the Kestrine' }).click();
    await atHome(page);
    // The account gets an authenticator app as its second factor.
    const playerId = await page.evaluate(() => localStorage.getItem('ks.player.id'));
    await stack.emulator.control('POST', '/__test/accounts/second-factor', {
      playerId,
      authenticatorSecret: AUTHENTICATOR_SECRET,
    });

    await logOutHere(page);
    await page.getByRole('button', { name: "Let's go" }).click();
    await page.getByRole('button', { name: 'I already have an account' }).click();
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    await page.getByPlaceholder('Your email address').fill(email);
    await shot(page, 'log-in');
    await page.getByRole('button', { name: 'Continue', exact: true }).click();
    await page.getByPlaceholder('Your password').fill('Wrong-horse-1');
    await page.getByRole('button', { name: 'Log in', exact: true }).click();
    await page.getByRole('alert').filter({ hasText: 'do not match' }).waitFor();
    await shot(page, 'log-in-password');
    await page.getByPlaceholder('Your password').fill(password);
    await page.getByRole('button', { name: 'Log in', exact: true }).click();
    await page.getByText('Enter the 6-digit code from your authenticator app.').waitFor();
    const authenticatorCode = totpCode(base32Decode(AUTHENTICATOR_SECRET), Date.now());
    await page.getByLabel('Authenticator code').fill(authenticatorCode);
    await shot(page, 'log-in-second-factor');
    await page.getByRole('button', { name: 'Log in', exact: true }).click();
    await atHome(page);
    await page.close();
  });

  it('signs in with a provider through its page and the return to /auth/callback', async () => {
    const page = await newPage();
    await page.goto(`${stack.server.url}/onboarding/providers`);
    await page.getByRole('heading', { name: 'Other ways to log in' }).waitFor();
    await page.getByRole('button', { name: 'Continue with Google' }).waitFor();
    await shot(page, 'providers');
    await page.getByRole('button', { name: 'Continue with Google' }).click();
    await page.getByRole('heading', { name: 'Google' }).waitFor();
    await page.getByLabel('Your name at Google').fill('Robin Provider');
    await page.getByLabel('Your email address at Google').fill(`robin-${Date.now()}@google.example`);
    await page.getByRole('button', { name: 'Allow' }).click();
    await atHome(page);
    expect(await page.evaluate(() => localStorage.getItem('ks.player.nickname'))).toBe('Robin Provider');
    await page.close();
  });

  it('shows the recovery, reset and test sign-in screens', async () => {
    const page = await newPage();
    for (const [address, heading] of [
      ['/recovery', 'Get back in'],
      ['/recovery/reset?code=abc', 'Choose a new password'],
      ['/dev/sign-in', 'Test sign-in'],
    ]) {
      await page.goto(`${stack.server.url}${address}`);
      await page.getByRole('heading', { name: heading }).waitFor();
      await shot(page, address.replace(/\W+/g, '-').replace(/^-|-$/g, ''));
    }
    await page.close();
  });
});
