import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useClientStack } from '../support/stack';
import { withGpsExif } from '../support/jpegWithGps';
import type { Member } from '../support/session';

// Identities, their pictures and bios, and the two gates, in Chromium against the emulator.

const stack = useClientStack();

function service(method: string, path: string, token?: string, body?: unknown): Promise<any> {
  return stack.emulator.service(method, path, token, body);
}

// A member who secured their account with an email address and a password.
async function newMember(nickname: string): Promise<Member> {
  const registered = await service('POST', '/api/mobile/register', undefined, {
    nickname,
    deviceId: `e2e-${nickname}`,
  });
  await service('POST', '/api/mobile/claim', undefined, {
    claimToken: registered.claimToken,
    email: `${nickname.toLowerCase()}-${Date.now()}@example.com`,
    password: 'a long enough password 1',
    agreesToTermsAndPrivacy: true,
    wantsNewsletter: false,
  });
  return { playerId: registered.uniquePlayerId, token: registered.token, nickname };
}

function openAs(member: Member, address: string): Promise<Page> {
  return stack.openAs(member, address);
}

async function identitiesOf(member: Member) {
  return (await service('GET', '/api/mobile/identities', member.token)) as {
    id: string;
    nickname: string;
    imageUrl: string | null;
    bio: string | null;
  }[];
}

async function pickFile(page: Page, press: () => Promise<void>, buffer: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await press();
  await (await chooser).setFiles({ name: 'photo.jpg', mimeType: 'image/jpeg', buffer });
}

async function cameraJpeg(page: Page): Promise<Buffer> {
  const base64 = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 200;
    const context = canvas.getContext('2d')!;
    context.fillStyle = '#29E0E6';
    context.fillRect(0, 0, 320, 200);
    context.fillStyle = '#EC2B8A';
    context.fillRect(100, 40, 120, 120);
    return canvas.toDataURL('image/jpeg', 0.9).split(',')[1]!;
  });
  return withGpsExif(Buffer.from(base64, 'base64'));
}

async function storedPicture(url: string): Promise<Buffer> {
  const id = new URL(url).pathname.split('/').pop()!;
  const stored = (await stack.emulator.control('GET', `/__test/media/${id}`)) as { base64: string };
  return Buffer.from(stored.base64, 'base64');
}

describe('identities in Chromium', () => {
  it('creates, renames and deletes an identity', async () => {
    const member = await newMember('Wren');
    const page = await openAs(member, '/identity');
    await page.getByRole('heading', { name: 'Your identities' }).waitFor();
    await page.getByRole('button', { name: 'Add identity' }).click();
    await page.getByRole('textbox', { name: 'Name for this identity' }).fill('Night Owl');
    await page.getByRole('button', { name: 'Create' }).click();
    await page.getByRole('button', { name: 'Night Owl is in use' }).waitFor();
    await page.screenshot({ path: 'artifacts/identity-tab.png' });

    await page.getByRole('button', { name: 'Settings for Night Owl' }).click();
    await page.getByRole('textbox', { name: 'Name' }).fill('Day Owl');
    await page.getByRole('button', { name: 'Save name' }).click();
    await page.getByRole('button', { name: 'Saved.' }).waitFor();
    expect((await identitiesOf(member)).map((i) => i.nickname)).toEqual(['Wren', 'Day Owl']);
    await page.screenshot({ path: 'artifacts/identity-detail.png', fullPage: true });

    await page.getByRole('button', { name: 'Delete this identity' }).click();
    await page.getByRole('dialog', { name: 'Delete Day Owl?' }).getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('heading', { name: 'Your identities' }).waitFor();
    expect((await identitiesOf(member)).map((i) => i.nickname)).toEqual(['Wren']);
    await page.close();
  }, 60_000);

  it('sends a picture without the location the camera stored', async () => {
    const member = await newMember('Finch');
    const page = await openAs(member, '/identity');
    await page.getByRole('heading', { name: 'Your identities' }).waitFor();
    await page.getByRole('button', { name: 'Finch is in use' }).waitFor();
    const photo = await cameraJpeg(page);
    expect(photo.includes(Buffer.from('Exif\0\0', 'latin1'))).toBe(true);
    await pickFile(page, () => page.getByRole('button', { name: 'Change profile picture' }).click(), photo);
    await expect.poll(async () => (await identitiesOf(member))[0]!.imageUrl, { timeout: 15_000 }).not.toBeNull();

    const sent = await storedPicture((await identitiesOf(member))[0]!.imageUrl!);
    expect([...sent.subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);
    expect(sent.includes(Buffer.from('Exif\0\0', 'latin1'))).toBe(false);
    await page.close();
  }, 60_000);

  it('keeps a bio with a link and a picture across a reload', async () => {
    const member = await newMember('Heron');
    const [identity] = await identitiesOf(member);
    const page = await openAs(member, `/identity/${identity!.id}`);
    const editor = page.getByRole('textbox', { name: 'A few lines, a photo, a link to your music.' });
    await editor.click();
    await page.keyboard.type('Hello ');
    await page.getByRole('button', { name: 'Link', exact: true }).click();
    await page.getByRole('dialog', { name: 'Link' }).getByRole('textbox').fill('example.com');
    await page.getByRole('button', { name: 'Set link' }).click();
    await page.getByRole('button', { name: 'Picture', exact: true }).click();
    await pickFile(page, () => page.getByRole('button', { name: 'From your photos' }).click(), await cameraJpeg(page));
    await editor.locator('img').waitFor();
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    await page.getByRole('button', { name: 'Saved.' }).last().waitFor();

    const bio = (await identitiesOf(member))[0]!.bio!;
    expect(bio).toContain('<a href="https://example.com">https://example.com</a>');
    expect(bio).toMatch(/<img src="http:\/\/127\.0\.0\.1:\d+\/media\/[\w-]+">/);
    expect(bio).not.toContain('data:');
    expect(bio).not.toMatch(/<p><\/p>$/);

    await page.reload();
    const reloaded = page.getByRole('textbox', { name: 'A few lines, a photo, a link to your music.' });
    await reloaded.locator('a[href="https://example.com"]').waitFor();
    expect(await reloaded.locator('img').count()).toBe(1);
    // Only entering the text changes nothing, even after a picture at its end.
    await reloaded.click();
    await page.keyboard.press('Control+End');
    await page.waitForTimeout(500);
    expect(await page.getByRole('button', { name: 'Save', exact: true }).count()).toBe(0);
    await page.close();
  }, 60_000);
});

describe('the gates in Chromium', () => {
  it('asks for an update once the service moves ahead', async () => {
    const member = await newMember('Plover');
    await stack.emulator.control('POST', '/__test/backend-build', {
      version: '2.0.0',
      changeset: 950,
      display: '2.0.0 (950)',
      compatibleFrom: 900,
    });
    try {
      const page = await openAs(member, '/');
      const dialog = page.getByRole('alertdialog', { name: 'Please update the app' });
      await dialog.waitFor();
      await page.keyboard.press('Escape');
      await page.mouse.click(5, 5);
      expect(await dialog.isVisible()).toBe(true);
      await page.screenshot({ path: 'artifacts/compatibility-gate.png' });
      await dialog.getByRole('button', { name: 'Enter anyway' }).click();
      await dialog.waitFor({ state: 'detached' });
      await page.close();
    } finally {
      await stack.emulator.control('POST', '/__test/backend-build', {
        changeset: 888,
        display: '1.0.0 (888)',
        compatibleFrom: 0,
      });
    }
  }, 60_000);

  it('shows a suspended account its dialog', async () => {
    const member = await newMember('Curlew');
    await stack.emulator.control('POST', '/__test/standing', {
      playerId: member.playerId,
      kind: 'suspended',
      reason: 'SpamOrScam',
      endsUtc: '2031-03-14T09:30:00Z',
    });
    const page = await openAs(member, '/identity');
    const dialog = page.getByRole('alertdialog', { name: 'Your account is suspended' });
    await dialog.waitFor();
    await dialog.getByText('Reason: Spam or a scam').waitFor();
    await page.screenshot({ path: 'artifacts/suspended-gate.png' });
    await stack.emulator.control('POST', '/__test/standing', { playerId: member.playerId, kind: null });
    await dialog.getByRole('button', { name: 'Check again' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.close();
  }, 60_000);
});
