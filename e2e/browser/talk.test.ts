import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { inboundAudioBytes } from '../support/calls';
import { registerMember, storeSession, type Member } from '../support/session';
import { useClientStack } from '../support/stack';

// Two connected members talk in two Chromium pages: messages arrive live on the other page, a
// voice call carries each side's audio to the other, and a mute from the service stops the muted
// member's audio from arriving.

const stack = useClientStack({ calls: true });

async function connected(): Promise<{ wren: Member; rook: Member; connectionId: string }> {
  const [wren, rook] = await Promise.all([
    registerMember(stack.emulator.url, 'Wren'),
    registerMember(stack.emulator.url, 'Rook'),
  ]);
  const { id } = (await stack.emulator.control('POST', '/__test/connections/link', {
    playerA: wren.playerId,
    playerB: rook.playerId,
  })) as { id: string };
  return { wren, rook, connectionId: id };
}

const conversation = (connectionId: string, mode = 'Text') =>
  `/talk/conversation?kind=Connection&id=${encodeURIComponent(connectionId)}&mode=${mode}`;

async function send(page: Page, text: string): Promise<void> {
  await page.getByLabel('Message', { exact: true }).fill(text);
  await page.getByRole('button', { name: 'Send' }).click();
  await page.getByRole('log').getByText(text).waitFor();
}

// Waits until the page's received audio grows by more than `bytes` within a few seconds.
async function audioKeepsArriving(page: Page, bytes = 2_000): Promise<void> {
  const start = await inboundAudioBytes(page);
  await expect
    .poll(async () => (await inboundAudioBytes(page)) - start, { timeout: 20_000, interval: 500 })
    .toBeGreaterThan(bytes);
}

async function audioGrowth(page: Page, overMs: number): Promise<number> {
  const start = await inboundAudioBytes(page);
  await page.waitForTimeout(overMs);
  return (await inboundAudioBytes(page)) - start;
}

describe('talk in Chromium', () => {
  it('carries messages live, then both members hear each other until one is muted', async () => {
    const { wren, rook, connectionId } = await connected();
    const wrenPage = await stack.openAs(wren, conversation(connectionId));
    const rookPage = await stack.openAs(rook, conversation(connectionId));
    for (const page of [wrenPage, rookPage]) {
      await page.getByRole('button', { name: 'Chat', pressed: true }).waitFor();
      await page.getByLabel('Message', { exact: true }).waitFor();
    }

    await send(wrenPage, 'Are you around this evening?');
    await rookPage.getByRole('log').getByText('Are you around this evening?').waitFor();
    await send(rookPage, 'Yes, call me');
    await wrenPage.getByRole('log').getByText('Yes, call me').waitFor();
    // The first message started a conversation for both.
    await rookPage.getByText('No conversation').waitFor({ state: 'detached' });
    await wrenPage.screenshot({ path: 'artifacts/talk-chat.png', fullPage: true });

    await wrenPage.getByRole('button', { name: 'Voice' }).click();
    await wrenPage.getByRole('region', { name: 'In the call' }).getByText('Wren').waitFor();
    await rookPage.getByRole('button', { name: 'Voice' }).click();
    for (const page of [wrenPage, rookPage]) {
      const call = page.getByRole('region', { name: 'In the call' });
      await call.getByText('Wren').waitFor();
      await call.getByText('Rook').waitFor();
    }
    await audioKeepsArriving(wrenPage);
    await audioKeepsArriving(rookPage);
    await rookPage.screenshot({ path: 'artifacts/talk-call.png', fullPage: true });

    const { items } = (await stack.emulator.service(
      'GET',
      `/api/mobile/talk/sessions?targetKind=Connection&targetId=${encodeURIComponent(connectionId)}`,
      wren.token,
    )) as { items: { id: string; endedUtc: string | null }[] };
    const running = items.find((item) => item.endedUtc === null);
    expect(running).toBeDefined();
    await stack.emulator.service('POST', `/api/mobile/talk/sessions/${running!.id}/mute`, wren.token, {
      playerId: rook.playerId,
    });
    // Rook's kit stops sending: after a moment to settle, nothing more of Rook reaches Wren,
    // while Wren still reaches Rook.
    await wrenPage.waitForTimeout(1_500);
    expect(await audioGrowth(wrenPage, 3_000)).toBeLessThan(200);
    await audioKeepsArriving(rookPage);

    await wrenPage.getByRole('button', { name: 'Hang up' }).click();
    await wrenPage.getByRole('button', { name: 'Chat', pressed: true }).waitFor();
    await rookPage.getByRole('region', { name: 'In the call' }).getByText('Wren').waitFor({ state: 'detached' });
  }, 120_000);

  it('tells on the Connect tab why calls cannot run where the web view has no WebRTC', async () => {
    const member = await registerMember(stack.emulator.url, 'Wren');
    const page = await stack.browser.newPage({ viewport: { width: 1180, height: 860 } });
    await page.addInitScript(() => {
      delete (window as { RTCPeerConnection?: unknown }).RTCPeerConnection;
    });
    await page.goto(`${stack.server.url}/onboarding/welcome`);
    await storeSession(page, member);
    await page.goto(`${stack.server.url}/`);
    await page
      .getByText('This installation has no WebRTC, so voice and video cannot run here. Text chat works as usual.')
      .first()
      .waitFor();
    await page.screenshot({ path: 'artifacts/talk-no-webrtc.png', fullPage: true });
  });
});
