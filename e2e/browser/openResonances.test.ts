import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember, type Member } from '../support/session';

// Open resonances in Chromium against the emulator: two members who share two interests resonate,
// both say yes and are connected, both ask to see why and read the shared terms, and the
// connection screen compares them.

const stack = useClientStack();

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

// What the other member does, through the test control with the service's own rules.
function act(as: Member, action: string, fields: object): Promise<any> {
  return stack.emulator.control('POST', '/__test/resonance/act', { as: as.playerId, action, ...fields });
}

async function interest(as: Member, name: string): Promise<string> {
  const made = await service('POST', '/api/mobile/terms', as.token, { kind: 'Interest', name, locale: 'en' });
  return made.id as string;
}

async function listInterests(as: Member, termIds: string[]): Promise<void> {
  await service('PUT', '/api/mobile/resonance/terms', as.token, {
    scopeKind: 'Member',
    scopeId: as.playerId,
    kind: 'Interest',
    locale: 'en',
    entries: termIds.map((termId) => ({ termId, mode: 'Add', weight: 1 })),
  });
}

const goTo = (page: Page, address: string) => page.goto(`${stack.server.url}${address}`);
const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const shot = (page: Page, name: string) => page.screenshot({ path: `artifacts/${name}.png`, fullPage: true });
const lines = (page: Page, card: string) =>
  page
    .getByRole('region', { name: card })
    .getByRole('paragraph')
    .evaluateAll((found) => found.map((line) => line.textContent));

describe('open resonances in Chromium', () => {
  it('goes from two shared interests to a connection, the shared reason, and a comparison', async () => {
    const [wren, robin] = await Promise.all([
      registerMember(stack.emulator.url, 'Wren'),
      registerMember(stack.emulator.url, 'Robin'),
    ]);
    const shared = [await interest(wren, 'Hiking'), await interest(wren, 'Bouldering')];
    await listInterests(wren, shared);
    await listInterests(robin, shared);

    // The resonance tab leads to the list, the list to the resonance.
    const page = await stack.openAs(wren, '/resonance');
    await page.getByRole('button', { name: /Open resonances/ }).click();
    await page.getByRole('heading', { name: 'Open resonances' }).waitFor();
    const row = page.getByRole('link', { name: /Robin/ });
    await row.getByText('Perfect').waitFor();
    await shot(page, 'resonance-open-list');
    await row.click();
    await page.getByText('You resonate').waitFor();
    await page.getByText('Resonance: 100 · Perfect').waitFor();
    expect(await page.getByText('Answer as').count()).toBe(0);
    await shot(page, 'resonance-open-one');
    const resonanceId = decodeURIComponent(new URL(page.url()).pathname.split('/').pop()!);

    await button(page, 'Yes, connect').click();
    await page.getByText('You said yes. Nothing happens unless Robin does too.').waitFor();
    const connected = await act(robin, 'answer', { resonanceId, yes: true });
    expect(connected.state).toBe('Connected');

    await goTo(page, '/connections');
    await page.getByRole('region', { name: 'Connected', exact: true }).getByText('Robin').waitFor();

    // I ask first and wait; once Robin asks too, both see the shared terms.
    await goTo(page, `/resonance/open/${encodeURIComponent(resonanceId)}`);
    await page.getByText('You are connected.').waitFor();
    await button(page, 'See why you resonate').click();
    await page.getByText('Waiting for Robin.').waitFor();
    await shot(page, 'resonance-open-waiting');
    await act(robin, 'reveal', { resonanceId });
    await goTo(page, `/resonance/open/${encodeURIComponent(resonanceId)}`);
    await button(page, 'See why you resonate').click();
    await page.getByRole('heading', { name: 'Why you resonate' }).waitFor();
    await expect.poll(() => lines(page, 'Interests')).toEqual(expect.arrayContaining(['Hiking', 'Bouldering']));
    await shot(page, 'resonance-reveal');

    // The connection screen compares the two of them once both ask.
    await goTo(page, `/connection/${encodeURIComponent(connected.connectionId)}`);
    await button(page, 'See how you resonate').click();
    await page.getByText('Waiting.', { exact: true }).waitFor();
    await shot(page, 'resonance-compare-waiting');
    await act(robin, 'compare', { connectionId: connected.connectionId });
    await button(page, 'Check again').click();
    await page.getByRole('heading', { name: 'Why you resonate' }).waitFor();
    await expect.poll(() => lines(page, 'Interests')).toEqual(expect.arrayContaining(['Hiking', 'Bouldering']));
    await shot(page, 'resonance-compare-reveal');
  });
});
