import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { registerMember } from '../support/session';

// The birth section in Chromium against the emulator: a date, then a time and a picked place,
// which the service then holds with the place's coordinates and zone.

const stack = useClientStack();

describe('the birth section in Chromium', () => {
  it('saves the date, then the time and a picked place with its coordinates and zone', async () => {
    const member = await registerMember(stack.emulator.url, 'Wren');
    const page = await stack.openAs(member, '/account');
    await page.getByRole('heading', { name: 'Your account' }).waitFor();

    await page.getByLabel('Date of birth').fill('1990-05-17');
    await page.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Saved.').waitFor();

    await page.getByRole('button', { name: 'Birth charts?' }).click();
    await page.getByLabel('Time of birth').fill('07:45');
    await page.getByRole('combobox', { name: 'Town or city of birth' }).fill('Lis');
    const lisbon = page.getByRole('option', { name: /Lisbon/ });
    await lisbon.waitFor();
    await page.screenshot({ path: 'artifacts/birth-section.png', fullPage: true });
    await lisbon.click();
    await page.getByText('Time zone: Europe/Lisbon').waitFor();
    await page.getByRole('button', { name: 'Save' }).click();
    await page.getByText(/May 17, 1990 · 07:45 · Lisbon/).waitFor();

    const status = (await stack.emulator.service('GET', '/api/mobile/status', member.token)) as {
      birthDate: string;
      birthChart: unknown;
    };
    expect(status.birthDate).toBe('1990-05-17');
    expect(status.birthChart).toMatchObject({
      birthTimeLocal: '07:45',
      birthPlace: 'Lisbon',
      latitude: expect.any(Number),
      longitude: expect.any(Number),
      timeZoneId: 'Europe/Lisbon',
      placeResolved: true,
    });
  });
});
