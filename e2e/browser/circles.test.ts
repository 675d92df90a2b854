import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Circles in Chromium against the emulator: creating circles onto their shelves, a running event,
// joining where one is, roles changed between two members on two pages, combined family circles,
// and a trusted member of an identity picked from a company circle.

const stack = useClientStack();

interface Identity {
  id: string;
  nickname: string;
}

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

// A call another member makes, with the service's own rules.
function act(as: Member, call: string, fields: { circleId?: string; playerId?: string; body?: unknown } = {}) {
  return stack.emulator.control('POST', '/__test/circles/act', { as: as.playerId, call, ...fields }) as Promise<any>;
}

async function defaultIdentity(member: Member): Promise<Identity> {
  const [identity] = (await service('GET', '/api/mobile/identities', member.token)) as Identity[];
  return identity!;
}

const shelf = (page: Page, name: string) => page.getByRole('region', { name, exact: true });
const shelfNames = (page: Page) =>
  page.locator('section[aria-label]').evaluateAll((sections) => sections.map((s) => s.getAttribute('aria-label')));

async function createCircle(page: Page, name: string, type: string) {
  await page.getByRole('button', { name: 'New circle' }).click();
  await page.getByRole('heading', { name: 'A new circle' }).waitFor();
  await page.getByRole('textbox', { name: 'Name' }).fill(name);
  await page.getByRole('button', { name: type, exact: true }).click();
  await page.getByRole('button', { name: 'Create circle' }).click();
  await page.getByRole('heading', { name }).waitFor();
}

describe('circles in Chromium', () => {
  it('puts new, running and joined circles on their shelves, and leaves one', async () => {
    const [wren, rook] = await Promise.all([
      registerMember(stack.emulator.url, 'Wren'),
      registerMember(stack.emulator.url, 'Rook'),
    ]);
    const page = await stack.openAs(wren, '/circles');
    await page.getByText('No circles yet. Start one, or join one through a link.').waitFor();

    await createCircle(page, 'Ashby friends', 'Friends');
    await page.screenshot({ path: 'artifacts/circle-page.png', fullPage: true });
    await page.goto(`${stack.server.url}/circles`);
    await shelf(page, 'Your people').getByText('Ashby friends').waitFor();
    await createCircle(page, 'Forest gathering', 'Event');
    await page.goto(`${stack.server.url}/circles`);
    await shelf(page, 'Events').getByText('Forest gathering').waitFor();

    // An event running now, with its rooms and sessions, is on "Happening now"; its children are
    // on no shelf.
    await stack.emulator.control('POST', '/__test/circles/tree', {
      ownerPlayerId: wren.playerId,
      name: 'Solstice festival',
      startsInMinutes: -60,
      endsInMinutes: 600,
      rooms: [{ name: 'Main stage', sessions: [{ name: 'Opening circle', startsInMinutes: -30, endsInMinutes: 30 }] }],
    });
    await page.getByRole('button', { name: 'Refresh' }).click();
    await shelf(page, 'Happening now').getByText('Solstice festival').waitFor();
    expect(await page.getByText('Main stage').count()).toBe(0);
    expect(await page.getByText('Opening circle').count()).toBe(0);

    // Opened often enough inside another member's place, the member is asked and joins.
    const studio = await act(rook, 'create', {
      body: {
        name: 'Riverside studio',
        type: 'Location',
        visibility: 'InviteOnly',
        geo: { latitude: 52.52, longitude: 13.405, radiusMeters: 200 },
        locationJoinThreshold: 3,
        parentCircleId: null,
      },
    });
    await stack.emulator.control('POST', '/__test/circles/visits', {
      playerId: wren.playerId,
      circleId: studio.id,
      count: 3,
    });
    await page.getByRole('button', { name: 'Refresh' }).click();
    const card = page.getByRole('region', { name: 'Riverside studio', exact: true });
    await card.getByText('Are you at Riverside studio?').waitFor();
    await page.screenshot({ path: 'artifacts/circles-location-join.png', fullPage: true });
    await card.getByRole('button', { name: 'Yes, join' }).click();
    await shelf(page, 'Places').getByText('Riverside studio').waitFor();
    expect(await card.count()).toBe(0);
    expect(await shelfNames(page)).toEqual(['Happening now', 'Events', 'Places', 'Your people']);
    await page.screenshot({ path: 'artifacts/circles-shelves.png', fullPage: true });

    await shelf(page, 'Places').getByText('Riverside studio').click();
    await page.getByRole('heading', { name: 'Riverside studio' }).waitFor();
    await page.getByRole('button', { name: 'Leave circle' }).click();
    await page.getByRole('heading', { name: 'Circles' }).waitFor();
    await shelf(page, 'Events').waitFor();
    // Not listed, and not offered again either.
    expect(await service('GET', '/api/mobile/circles/suggested', wren.token)).toEqual([]);
    expect(await page.getByText('Riverside studio').count()).toBe(0);
    await page.close();
  }, 150_000);

  it('lets the owner change a joined member’s role, which the member sees on their own page', async () => {
    const [heron, finch] = await Promise.all([
      registerMember(stack.emulator.url, 'Heron'),
      registerMember(stack.emulator.url, 'Finch'),
    ]);
    const circle = await service('POST', '/api/mobile/circles', heron.token, {
      name: 'Open mic',
      type: 'Community',
      visibility: 'Public',
      parentCircleId: null,
      identityId: (await defaultIdentity(heron)).id,
    });
    const finchPage = await stack.openAs(finch, `/circle/${circle.id}`);
    await finchPage.getByRole('heading', { name: 'Open mic' }).waitFor();
    await finchPage.getByRole('button', { name: 'Join', exact: true }).click();
    await finchPage.getByText(/^Member · since /).waitFor();

    const heronPage = await stack.openAs(heron, `/circle/${circle.id}`);
    const finchRow = heronPage.getByRole('group', { name: 'Finch', exact: true });
    await finchRow.getByRole('button', { name: 'Make moderator' }).click();
    await finchRow.getByRole('button', { name: 'Make member' }).waitFor();
    await heronPage.screenshot({ path: 'artifacts/circle-members.png', fullPage: true });
    await finchPage.reload();
    await finchPage.getByText(/^Moderator · since /).waitFor();

    await finchRow.getByRole('button', { name: 'Make member' }).click();
    await finchRow.getByRole('button', { name: 'Make moderator' }).waitFor();
    await finchPage.reload();
    await finchPage.getByText(/^Member · since /).waitFor();
    await heronPage.close();
    await finchPage.close();
  }, 120_000);

  it('shows family circles others run as one combined row', async () => {
    const [lark, kite, pipit] = await Promise.all([
      registerMember(stack.emulator.url, 'Lark'),
      registerMember(stack.emulator.url, 'Kite'),
      registerMember(stack.emulator.url, 'Pipit'),
    ]);
    for (const [owner, name] of [
      [kite, 'Kite family'],
      [pipit, 'Pipit family'],
    ] as const) {
      const circle = await act(owner, 'create', {
        body: { name, type: 'Family', visibility: 'InviteOnly', parentCircleId: null },
      });
      await act(owner, 'addMember', { circleId: circle.id, body: { playerId: lark.playerId, role: 'Member' } });
    }
    const page = await stack.openAs(lark, '/circles');
    const personal = shelf(page, 'Your people');
    await personal.getByText('All family circles').waitFor();
    expect(await personal.getByText('Kite family').count()).toBe(0);
    await personal.getByRole('button', { name: 'Circles this is made of' }).click();
    const sheet = page.getByRole('dialog');
    await sheet.getByText('Kite family').waitFor();
    await sheet.getByText('Pipit family').waitFor();
    await page.screenshot({ path: 'artifacts/circles-combined.png', fullPage: true });
    await sheet.getByText('Pipit family').click();
    await page.getByRole('heading', { name: 'Pipit family' }).waitFor();
    await page.close();
  }, 120_000);

  it('adds a trusted member to an identity from a company circle', async () => {
    const [owner, clerk] = await Promise.all([
      registerMember(stack.emulator.url, 'Moss'),
      registerMember(stack.emulator.url, 'Sedge'),
    ]);
    const identity = await defaultIdentity(owner);
    const company = await service('POST', '/api/mobile/circles', owner.token, {
      name: 'Moss studio',
      type: 'Company',
      visibility: 'InviteOnly',
      parentCircleId: null,
      identityId: identity.id,
    });
    await service('POST', `/api/mobile/circles/${company.id}/members`, owner.token, {
      playerId: clerk.playerId,
      role: 'Member',
    });
    const page = await stack.openAs(owner, `/identity/${identity.id}`);
    await page.getByText('From which company circle').waitFor();
    await page.getByRole('button', { name: 'Moss studio', exact: true }).click();
    const sedge = page.getByRole('group', { name: 'Sedge', exact: true });
    await sedge.getByRole('button', { name: 'Add as employee' }).click();
    await page.getByText(/Employee · Can use this identity/).waitFor();
    await page.screenshot({ path: 'artifacts/identity-trusted-added.png', fullPage: true });
    await expect
      .poll(async () => (await service('GET', '/api/mobile/identities', clerk.token)).map((i: Identity) => i.id))
      .toContain(identity.id);
    await page.close();
  }, 120_000);
});
