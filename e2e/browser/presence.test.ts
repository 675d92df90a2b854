import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Presence in Chromium against the emulator: a member switches "Findable nearby" on from the
// around-you settings, the position the browser gives is reported, and home says a connection
// placed 40 m away is around; switching off deletes the position and nothing is reported after.
// A browser that refuses location leaves presence off and says so.

const stack = useClientStack();

interface LogEntry {
  kind: 'report' | 'delete';
  latitude?: number;
  longitude?: number;
  reason?: string;
  source?: string;
}

const WREN_AT = { latitude: 52.52, longitude: 13.405, accuracy: 20 };
// About 40 m to the north.
const ROOK_AT = { latitude: 52.52036, longitude: 13.405 };

const logOf = (member: Member) =>
  stack.emulator.control('GET', `/__test/presence/log?playerId=${member.playerId}`) as Promise<LogEntry[]>;

async function identitiesOf(member: Member) {
  return (await stack.emulator.service('GET', '/api/mobile/identities', member.token)) as {
    id: string;
    proximityEnabled?: boolean;
  }[];
}

// The other member switched presence on in their own app and was last seen here.
async function findableAt(member: Member, at: { latitude: number; longitude: number }) {
  const [identity] = await identitiesOf(member);
  await stack.emulator.service('PATCH', `/api/mobile/identities/${identity!.id}`, member.token, {
    proximityEnabled: true,
  });
  await stack.emulator.control('POST', '/__test/presence/place', { playerId: member.playerId, ...at });
}

const findable = (page: Page) => page.getByRole('switch', { name: 'Findable nearby' });
const homeLine = (page: Page, text: string) =>
  page.getByRole('button', { name: /Meet in real life/ }).getByText(text, { exact: true });

// From the home row through the gear to the switch, as a member finds it.
async function openSettingsFromHome(page: Page) {
  await page.getByRole('button', { name: /Meet in real life/ }).click();
  await page.getByRole('button', { name: 'Around you settings' }).click();
  await page.getByRole('heading', { name: 'Around you settings' }).waitFor();
}

describe('presence in Chromium', () => {
  it('reports the position from the switch, shows who is around at home, and stops when switched off', async () => {
    const [wren, rook] = await Promise.all([
      registerMember(stack.emulator.url, 'Wren'),
      registerMember(stack.emulator.url, 'Rook'),
    ]);
    await stack.emulator.control('POST', '/__test/connections/link', {
      playerA: wren.playerId,
      playerB: rook.playerId,
    });
    await findableAt(rook, ROOK_AT);

    const page = await stack.openAs(wren, '/');
    await page.context().grantPermissions(['geolocation'], { origin: stack.server.url });
    await page.context().setGeolocation(WREN_AT);
    await homeLine(page, 'Off. Tap to be found when your people are close.').waitFor();

    await openSettingsFromHome(page);
    expect(await findable(page).isChecked()).toBe(false);
    await page.getByText('Off. Nothing is collected while it is off.').waitFor();
    await findable(page).click();
    await page.getByText(/^On, as Wren\. /).waitFor();
    expect(await findable(page).isChecked()).toBe(true);
    await page.getByText('Only while the app is open.', { exact: false }).waitFor();
    await page.screenshot({ path: 'artifacts/presence-settings-on.png', fullPage: true });
    await expect.poll(() => logOf(wren)).toEqual([
      expect.objectContaining({
        kind: 'report',
        latitude: WREN_AT.latitude,
        longitude: WREN_AT.longitude,
        reason: 'open',
        source: 'Web',
      }),
    ]);

    await page.getByRole('button', { name: 'Back' }).click();
    await page.getByRole('heading', { name: 'Nearby' }).waitFor();
    await page.getByRole('button', { name: 'Back' }).click();
    await homeLine(page, 'Someone you know is around.').waitFor();
    await page.screenshot({ path: 'artifacts/presence-home-around.png', fullPage: true });

    await openSettingsFromHome(page);
    await findable(page).click();
    await page.getByText('Off. Nothing is collected while it is off.').waitFor();
    await expect.poll(async () => (await logOf(wren)).at(-1)?.kind).toBe('delete');
    expect((await identitiesOf(wren)).some((identity) => identity.proximityEnabled)).toBe(false);
    const me = (await stack.emulator.service('GET', '/api/mobile/presence/me', wren.token)) as { active: boolean };
    expect(me.active).toBe(false);

    // Nothing is collected while it is off, also on a fresh start of the page.
    await page.goto(`${stack.server.url}/`);
    await homeLine(page, 'Off. Tap to be found when your people are close.').waitFor();
    await page.waitForTimeout(2_000);
    expect((await logOf(wren)).map((entry) => entry.kind)).toEqual(['report', 'delete']);
    await page.close();
  }, 120_000);

  it('leaves presence off and says so when the browser refuses location', async () => {
    const moss = await registerMember(stack.emulator.url, 'Moss');
    const page = await stack.openAs(moss, '/nearby/settings');
    const session = await page.context().newCDPSession(page);
    const { targetInfo } = await session.send('Target.getTargetInfo');
    const browserSession = await page.context().browser()!.newBrowserCDPSession();
    await browserSession.send('Browser.setPermission', {
      permission: { name: 'geolocation' },
      setting: 'denied',
      origin: stack.server.url,
      browserContextId: targetInfo.browserContextId,
    });
    await page.context().setGeolocation(WREN_AT);

    await findable(page).click();
    await page.getByText('Location is off for Kestrine in Settings.').waitFor();
    expect(await findable(page).isChecked()).toBe(false);
    expect((await identitiesOf(moss)).some((identity) => identity.proximityEnabled)).toBe(false);
    expect(await logOf(moss)).toEqual([]);
    await page.screenshot({ path: 'artifacts/presence-settings-denied.png', fullPage: true });
    await page.close();
  }, 60_000);
});
