import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Resonance settings in Chromium against the emulator: the tab's engine rows, the trigger and
// notifications per scope, counts after editing a list, degrees of separation, and "Set up" of an
// external engine.

const stack = useClientStack();

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

function openAs(member: Member, address: string): Promise<Page> {
  return stack.openAs(member, address);
}

const row = (page: Page, name: string | RegExp) => page.getByRole('button', { name });
const option = (page: Page, name: string) => page.getByRole('radio', { name, exact: true });

async function settingsOf(member: Member, scope: string, id?: string) {
  const query = new URLSearchParams(id ? { scope, id } : { scope });
  return service('GET', `/api/mobile/resonance/settings?${query}`, member.token);
}

describe('resonance in Chromium', () => {
  it('reads the engines, keeps the trigger and notifications per scope, and counts interests', async () => {
    const wren = await registerMember(stack.emulator.url, 'Wren');
    const [identity] = (await service('GET', '/api/mobile/identities', wren.token)) as { id: string }[];
    const page = await openAs(wren, '/resonance');

    const interests = row(page, /^Interests/);
    await expect.poll(() => interests.textContent()).toContain('add interests');
    await page.screenshot({ path: 'artifacts/resonance-tab.png', fullPage: true });

    // The account's defaults: no inherit choice, and the trigger is theirs.
    await page.getByRole('button', { name: 'Resonance settings' }).click();
    await page.getByRole('heading', { name: 'Resonance settings' }).waitFor();
    await page.getByRole('button', { name: 'account defaults' }).click();
    await row(page, /^Resonance trigger/).click();
    expect(await option(page, 'Same as account').count()).toBe(0);
    await option(page, 'Strong').click();
    await expect.poll(() => row(page, /^Resonance trigger/).textContent()).toContain('Strong');
    await expect.poll(async () => (await settingsOf(wren, 'Member')).thresholdOwn).toBe('High');

    // The identity offers the account's values and keeps its own notifications across a reload.
    await page.getByRole('button', { name: /Wren/ }).click();
    await row(page, /^Resonance trigger/).click();
    await option(page, 'Same as account').waitFor();
    await row(page, /^Degrees of separation/).click();
    await page.getByRole('radiogroup', { name: 'Others see you are the link' }).waitFor();
    await page.screenshot({ path: 'artifacts/resonance-choices.png', fullPage: true });
    await row(page, /^Degrees of separation/).click();
    await row(page, /^Resonance trigger/).click();
    await row(page, /^Notifications/).click();
    await option(page, 'System').click();
    await expect
      .poll(async () => (await settingsOf(wren, 'Identity', identity!.id)).notifyOwn)
      .toBe('Immediately');
    await page.screenshot({ path: 'artifacts/resonance-settings.png', fullPage: true });
    await page.reload();
    await expect.poll(() => row(page, /^Notifications/).textContent()).toContain('System');
    expect(await page.getByRole('button', { name: /Wren/ }).getAttribute('aria-pressed')).toBe('true');

    // An interest added on the identity's list shows as its count on the tab.
    await page.goto(`${stack.server.url}/resonance`);
    await row(page, /^Interests/).click();
    await page.getByRole('heading', { name: 'Interests' }).waitFor();
    await page.getByRole('textbox', { name: 'Search or create interests' }).fill('psytr');
    await page.getByRole('button', { name: /^Psytrance/ }).click();
    await page.getByRole('button', { name: 'Take Psytrance off your list' }).waitFor();
    await page.screenshot({ path: 'artifacts/resonance-interests.png', fullPage: true });
    await page.getByRole('button', { name: 'Back' }).click();
    await expect.poll(() => row(page, /^Interests/).textContent()).toContain('1 · edit');

    // Resonances waiting for an answer show on the tab, at most as "99".
    await stack.emulator.control('POST', '/__test/resonance/open-count', { playerId: wren.playerId, count: 150 });
    await page.getByRole('button', { name: 'Refresh' }).click();
    await expect.poll(() => row(page, /^Open resonances/).textContent()).toBe('Open resonances99');
    await page.screenshot({ path: 'artifacts/resonance-open.png', fullPage: true });

    // Engines that do not work yet say so on their own screens.
    for (const address of ['/resonance/music', '/resonance/contacts']) {
      await page.goto(`${stack.server.url}${address}`);
      await page.getByText('Not available yet').first().waitFor();
    }
    await page.close();
  }, 120_000);

  it('counts people one and two steps away through accepted connections', async () => {
    const [heron, finch, kite] = await Promise.all([
      registerMember(stack.emulator.url, 'Heron'),
      registerMember(stack.emulator.url, 'Finch'),
      registerMember(stack.emulator.url, 'Kite'),
    ]);
    await stack.emulator.control('POST', '/__test/connections/link', { playerA: heron.playerId, playerB: finch.playerId });
    await stack.emulator.control('POST', '/__test/connections/link', { playerA: finch.playerId, playerB: kite.playerId });
    const page = await openAs(heron, '/resonance/separation');
    const box = (name: string) => page.getByRole('group', { name, exact: true });
    await expect.poll(() => box('one step away').textContent()).toBe('1one step away');
    expect(await box('two steps away').textContent()).toBe('1two steps away');
    await page.screenshot({ path: 'artifacts/resonance-separation.png', fullPage: true });
    await page.close();
  }, 90_000);

  it('opens only a safe set-up address of an external engine', async () => {
    const wren = await registerMember(stack.emulator.url, 'Lark');
    const page = await openAs(wren, '/resonance/external?key=Values');
    await page.context().route('https://values.kestrine.example/**', (route) =>
      route.fulfill({ contentType: 'text/html', body: '<title>Values</title>' }),
    );
    const [popup] = await Promise.all([
      page.context().waitForEvent('page'),
      page.getByRole('button', { name: 'Set up' }).click(),
    ]);
    await popup.waitForLoadState();
    expect(popup.url()).toBe('https://values.kestrine.example/setup');
    await page.screenshot({ path: 'artifacts/resonance-external.png', fullPage: true });
    await popup.close();

    for (const setupUrl of ['http://example.com', 'javascript:alert(1)']) {
      await stack.emulator.control('POST', '/__test/resonance/engines', {
        engines: [{ key: 'Values', inputs: ['email'], setupUrl }],
      });
      await page.reload();
      await page.getByText('verify your email first').waitFor();
      expect(await page.getByRole('button', { name: 'Set up' }).count()).toBe(0);
    }
    await page.close();
  }, 90_000);
});
