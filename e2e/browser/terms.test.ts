import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Interests from the shared taxonomy, in Chromium against the emulator: searching the starter
// terms, creating and linking one's own, and what a second member sees of it.

const stack = useClientStack();

interface Summary {
  id: string;
  name: string;
}

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

async function searchInterests(member: Member, q: string): Promise<Summary[]> {
  const query = new URLSearchParams({ kind: 'Interest', q, locale: 'en' });
  return service('GET', `/api/mobile/terms/search?${query}`, member.token);
}

function openAs(member: Member, address: string): Promise<Page> {
  return stack.openAs(member, address);
}

const searchField = (page: Page) => page.getByRole('textbox', { name: 'Search or create interests' });
const row = (page: Page, name: string) => page.getByRole('button', { name: `Take ${name} off your list` });

describe('interests in Chromium', () => {
  it('finds, creates, links and removes terms, and keeps the list across a reload', async () => {
    const wren = await registerMember(stack.emulator.url, 'Wren');
    const page = await openAs(wren, '/resonance/interests');

    await searchField(page).fill('psytr');
    await page.getByRole('button', { name: /^Psytrance/ }).click();
    await row(page, 'Psytrance').waitFor();
    await expect.poll(() => searchField(page).inputValue()).toBe('');

    // Enter pressed again while the creation runs must not make a second shared term.
    await searchField(page).fill('Forest dub');
    await page.getByRole('button', { name: 'Create "Forest dub"' }).waitFor();
    await searchField(page).press('Enter');
    await searchField(page).press('Enter');
    await row(page, 'Forest dub').waitFor();
    expect((await searchInterests(wren, 'Forest dub')).filter((t) => t.name === 'Forest dub')).toHaveLength(1);
    await page.screenshot({ path: 'artifacts/terms-interests.png', fullPage: true });

    await page.getByRole('button', { name: 'Open what Forest dub means' }).click();
    await page.getByRole('heading', { name: 'Forest dub' }).waitFor();
    await page.getByText('in your list').waitFor();
    await page.getByRole('button', { name: 'Add a parent' }).click();
    await page.getByRole('textbox', { name: 'Search for the broader term' }).fill('Psytrance');
    await page.getByRole('button', { name: /^Psytrance/ }).click();
    await page.getByRole('button', { name: 'Open what Psytrance means' }).waitFor();

    // Its parent cannot also go below it: the service refuses the loop and the section says so.
    await page.getByRole('button', { name: 'Add an interest below this' }).click();
    await page.getByRole('textbox', { name: 'Search or create below "Forest dub"' }).fill('Psytrance');
    await page.getByRole('button', { name: /^Psytrance/ }).last().click();
    await page.getByText('That link would put the term under itself. (term_cycle)').waitFor();
    await page.screenshot({ path: 'artifacts/terms-term.png', fullPage: true });

    // Back on the list the new term has moved under its parent.
    await page.getByRole('button', { name: 'Back' }).click();
    await row(page, 'Psytrance').waitFor();
    await expect.poll(() => row(page, 'Forest dub').count()).toBe(0);
    await page.getByRole('button', { name: 'Show what is under Psytrance' }).click();
    await row(page, 'Forest dub').click();
    await page.getByText('No interests here yet.').waitFor();

    await page.reload();
    await page.getByText('No interests here yet.').waitFor();
    await page.goto(`${stack.server.url}/resonance/interests`);
    await row(page, 'Psytrance').waitFor();
    expect(await row(page, 'Forest dub').count()).toBe(0);
    const saved = await service(
      'GET',
      `/api/mobile/resonance/terms?${new URLSearchParams({ scopeKind: 'Member', scopeId: wren.playerId, kind: 'Interest', locale: 'en' })}`,
      wren.token,
    );
    expect(saved.resolved.map((entry: { name: string }) => entry.name)).toEqual(['Psytrance']);

    // An identity inherits the account's list.
    const [identity] = (await service('GET', '/api/mobile/identities', wren.token)) as { id: string }[];
    await page.goto(
      `${stack.server.url}/resonance/interests?${new URLSearchParams({ scopeKind: 'Identity', scopeId: identity!.id })}`,
    );
    await row(page, 'Psytrance').waitFor();
    await expect.poll(() => page.getByText('inherited').count()).toBe(1);
    await page.screenshot({ path: 'artifacts/terms-identity.png', fullPage: true });
    await page.close();
  }, 90_000);

  it('shares one taxonomy between two members on two pages', async () => {
    const [heron, finch] = await Promise.all([
      registerMember(stack.emulator.url, 'Heron'),
      registerMember(stack.emulator.url, 'Finch'),
    ]);
    const heronsPage = await openAs(heron, '/resonance/interests');
    const finchsPage = await openAs(finch, '/resonance/interests');

    await searchField(heronsPage).fill('Glitch hop');
    await heronsPage.getByRole('button', { name: 'Create "Glitch hop"' }).click();
    await row(heronsPage, 'Glitch hop').waitFor();

    // The other member finds it in another case and is not offered to create it again.
    await searchField(finchsPage).fill('glitch HOP');
    await finchsPage.getByRole('button', { name: /^Glitch hop/ }).waitFor();
    expect(await finchsPage.getByRole('button', { name: /^Create / }).count()).toBe(0);
    await finchsPage.getByRole('button', { name: /^Glitch hop/ }).click();
    await row(finchsPage, 'Glitch hop').waitFor();

    // Heron's list now counts one other member carrying it.
    await heronsPage.getByRole('button', { name: 'Refresh' }).click();
    await heronsPage.getByText('Glitch hop (1)').waitFor();
    await heronsPage.screenshot({ path: 'artifacts/terms-shared.png', fullPage: true });
    await heronsPage.close();
    await finchsPage.close();
  }, 90_000);
});
