import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Connections in Chromium against the emulator: a request arrives from a member with two names,
// is accepted, named, set up, blocked, reported and unblocked; then two members on two pages see
// each other's answers.

const stack = useClientStack();

interface Identity {
  id: string;
  nickname: string;
}

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

async function identitiesOf(member: Member): Promise<Identity[]> {
  return service('GET', '/api/mobile/identities', member.token);
}

// What the other member does, through the test control with the service's own rules.
function act(as: Member, action: string, target: { targetPlayerId?: string; connectionId?: string }, identityId?: string) {
  return stack.emulator.control('POST', '/__test/connections/act', {
    as: as.playerId,
    action,
    ...target,
    ...(identityId ? { identityId } : {}),
  }) as Promise<{ id: string }>;
}

const group = (page: Page, name: string) => page.getByRole('region', { name, exact: true });
const groupNames = (page: Page) =>
  page.getByRole('region').evaluateAll((regions) => regions.map((region) => region.getAttribute('aria-label')));

describe('connections in Chromium', () => {
  it('accepts a request, names the member, keeps the settings, blocks, reports and unblocks', async () => {
    const [wren, rook] = await Promise.all([
      registerMember(stack.emulator.url, 'Wren'),
      registerMember(stack.emulator.url, 'Rook'),
    ]);
    const nightRook = (await service('POST', '/api/mobile/identities', rook.token, {
      nickname: 'Night Rook',
    })) as Identity;
    const { id } = await act(rook, 'request', { targetPlayerId: wren.playerId }, nightRook.id);

    const page = await stack.openAs(wren, '/connections');
    await page.getByRole('heading', { name: 'Your people' }).waitFor();
    const waiting = group(page, 'Waiting for you');
    await waiting.getByText('Night Rook').waitFor();
    await waiting.getByText(/^Asked to connect on /).waitFor();
    await page.screenshot({ path: 'artifacts/connections-waiting.png', fullPage: true });

    await waiting.getByRole('button', { name: 'Accept' }).click();
    const connected = group(page, 'Connected');
    await connected.getByText('Night Rook').waitFor();
    await connected.getByText(/^Connected since /).waitFor();
    expect(await groupNames(page)).toEqual(['Connected']);

    // They go by another name by default: the member picks that one, everywhere.
    await connected.getByRole('link', { name: /Night Rook/ }).click();
    await page.getByRole('heading', { name: 'Night Rook' }).waitFor();
    await page.screenshot({ path: 'artifacts/connection-screen.png', fullPage: true });
    await page.getByRole('button', { name: 'Identity history' }).click();
    await page.getByText('Night Rook met Wren').first().waitFor();
    await page.screenshot({ path: 'artifacts/connection-history.png', fullPage: true });
    await page.getByRole('button', { name: 'How you see them' }).click();
    const rookOption = page.getByRole('group', { name: 'Rook', exact: true });
    await rookOption.getByText('The name they introduce themselves with').waitFor();
    await rookOption.getByRole('radio', { name: /This name, everywhere/ }).click();
    await expect.poll(() => rookOption.getByRole('radio', { name: /This name, everywhere/ }).isChecked()).toBe(true);
    await page.screenshot({ path: 'artifacts/connection-identity.png', fullPage: true });
    await page.goto(`${stack.server.url}/connections`);
    await group(page, 'Connected').getByText('Rook', { exact: true }).waitFor();

    // Sharing and notifications stay as set across a reload, and the service holds them.
    await page.goto(`${stack.server.url}/connection/${id}/settings`);
    await page.getByRole('radio', { name: 'Rough area' }).click();
    const messages = page.getByRole('radiogroup', { name: 'Chat messages' });
    await messages.getByRole('radio', { name: 'In-app' }).click();
    await expect
      .poll(async () => (await service('GET', `/api/mobile/connections/${id}/settings`, wren.token)).messages)
      .toBe('Quietly');
    await expect
      .poll(async () => (await service('GET', `/api/mobile/connections/${id}`, wren.token)).sharing.location)
      .toBe('Approximate');
    await page.reload();
    await expect.poll(() => page.getByRole('radio', { name: 'Rough area' }).isChecked()).toBe(true);
    expect(await messages.getByRole('radio', { name: 'In-app' }).isChecked()).toBe(true);
    await page.screenshot({ path: 'artifacts/connection-settings.png', fullPage: true });

    // Block and report: the emulator holds the report under the reference the member is shown.
    await page.goto(`${stack.server.url}/connection/${id}`);
    await page.getByRole('button', { name: 'Block', exact: true }).click();
    const sheet = page.getByRole('dialog');
    await sheet.getByText('Block Rook?').waitFor();
    await sheet.getByRole('button', { name: 'Block and report' }).click();
    await sheet.getByText('Report Rook').waitFor();
    await sheet.getByRole('radio', { name: 'Harassment or bullying' }).click();
    await sheet.getByRole('textbox').fill('  Kept messaging after I said no.  ');
    await page.screenshot({ path: 'artifacts/connection-report.png', fullPage: true });
    await sheet.getByRole('button', { name: 'Send report' }).click();
    await sheet.getByText('Thank you').waitFor();
    const reports = (await stack.emulator.control('GET', '/__test/reports')) as {
      id: string;
      connectionId: string;
      reason: string;
      details?: string;
      blocked: boolean;
    }[];
    const report = reports.find((r) => r.connectionId === id)!;
    expect(report).toMatchObject({ reason: 'Harassment', details: 'Kept messaging after I said no.', blocked: true });
    await sheet.getByText(`Reference: ${report.id.slice(0, 8).toUpperCase()}.`).waitFor();
    await sheet.getByRole('button', { name: 'Done' }).click();

    // Blocked by the member: in their Blocked list, and "Unblock" removes the connection.
    await page.goto(`${stack.server.url}/connections`);
    await group(page, 'Blocked').getByText('Blocked by you').waitFor();
    await group(page, 'Blocked').getByRole('link').click();
    await page.getByRole('button', { name: 'Unblock' }).click();
    await page.getByText('Nobody here yet. That changes the moment you share your link.').waitFor();
    await expect
      .poll(async () => (await service('GET', '/api/mobile/connections', wren.token)).items.length)
      .toBe(0);
    await page.close();
  }, 150_000);

  it('shows each side the other member’s answer on two pages', async () => {
    const [heron, finch] = await Promise.all([
      registerMember(stack.emulator.url, 'Heron'),
      registerMember(stack.emulator.url, 'Finch'),
    ]);
    await act(heron, 'request', { targetPlayerId: finch.playerId });
    // Each page has a browser context of its own, so the two members share no storage.
    const heronPage = await stack.openAs(heron, '/connections');
    const finchPage = await stack.openAs(finch, '/connections');

    await group(heronPage, 'Sent').getByText(/Waiting for them\.$/).waitFor();
    await group(finchPage, 'Waiting for you').getByRole('button', { name: 'Accept' }).click();
    await group(finchPage, 'Connected').getByText('Heron').waitFor();

    await heronPage.getByRole('button', { name: 'Refresh' }).click();
    await group(heronPage, 'Connected').getByText('Finch').waitFor();
    await heronPage.screenshot({ path: 'artifacts/connections-two-pages.png', fullPage: true });

    // Blocked by Finch: Heron lists the connection in no group at all.
    await group(finchPage, 'Connected').getByRole('link').click();
    await finchPage.getByRole('button', { name: 'Block', exact: true }).click();
    await finchPage.getByRole('dialog').getByRole('button', { name: 'Block', exact: true }).click();
    await finchPage.getByRole('dialog').waitFor({ state: 'detached' });
    await heronPage.getByRole('button', { name: 'Refresh' }).click();
    await heronPage.getByText('Nobody here yet. That changes the moment you share your link.').waitFor();
    expect(await groupNames(heronPage)).toEqual([]);
    await heronPage.close();
    await finchPage.close();
  }, 120_000);
});
