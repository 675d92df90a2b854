// A call between the desktop host and a Chromium page: the host's own permission rule gives its
// page the (fake) microphone, and each side receives the other's audio.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { INBOUND_AUDIO_BYTES, PEER_CONNECTION_RECORDER, recordPeerConnections } from '../support/calls';
import { CALL_FLAGS, launchChromium } from '../support/chromium';
import { buildClientFor } from '../support/clientBuild';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { registerMember, storeSession } from '../support/session';
import { serveStatic, type RunningServer } from '../support/staticServer';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);
// The host asks its own permission rule, not a fake prompt.
const HOST_FLAGS = CALL_FLAGS.filter((flag) => flag !== '--use-fake-ui-for-media-stream').join(' ');

describe.skipIf(!HOST_BIN || !API_PORT)('talk between the host and Chromium', () => {
  let emulator: RunningEmulator;
  let server: RunningServer;
  let removeClient: () => Promise<void>;
  let chromium: Awaited<ReturnType<typeof launchChromium>>;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
    const client = await buildClientFor(emulator.url);
    removeClient = client.remove;
    server = await serveStatic(client.dir);
    chromium = await launchChromium({ calls: true });
  }, 180_000);
  afterAll(async () => {
    await host?.stop();
    await chromium?.close();
    await server?.close();
    await removeClient?.();
    await emulator?.close();
  });

  const address = (connectionId: string) =>
    `/talk/conversation?kind=Connection&id=${encodeURIComponent(connectionId)}&mode=Text`;
  const hostAudioBytes = () => host!.cdp.evaluate<number>(INBOUND_AUDIO_BYTES);
  const pageAudioBytes = (page: Page) => page.evaluate<number>(INBOUND_AUDIO_BYTES);
  const hostText = () => host!.cdp.evaluate<string>('document.body.innerText').catch(() => '');

  it('joins one call from both sides, each receiving the other', async () => {
    host = await HostRun.start({ secretService: true, env: { QTWEBENGINE_CHROMIUM_FLAGS: HOST_FLAGS } });
    const wren = await host.signUp('Wren Ashby');
    const rook = await registerMember(emulator.url, 'Rook');
    const { id: connectionId } = (await emulator.control('POST', '/__test/connections/link', {
      playerA: wren.playerId,
      playerB: rook.playerId,
    })) as { id: string };

    const page = await chromium.browser.newPage({ viewport: { width: 1180, height: 860 } });
    await recordPeerConnections(page);
    await page.goto(`${server.url}/onboarding/welcome`);
    await storeSession(page, rook);
    await page.goto(`${server.url}${address(connectionId)}`);
    await page.getByLabel('Message', { exact: true }).fill('Calling you from the browser');
    await page.getByRole('button', { name: 'Send' }).click();

    await host.startAt(wren.playerId, address(connectionId));
    await until('the message in the host', async () =>
      (await hostText()).includes('Calling you from the browser') ? true : undefined,
    );
    // The kit makes its peer connections only on joining, from the window's constructor then.
    await host.cdp.evaluate(PEER_CONNECTION_RECORDER);

    await host.press('Voice');
    await page.getByRole('button', { name: 'Voice' }).click();
    await page.getByRole('region', { name: 'In the call' }).getByText('Wren Ashby').waitFor({ timeout: 30_000 });
    await until("Rook in the host's call", async () =>
      (await host!.cdp.evaluate<string>(
        `document.querySelector('section[aria-label="In the call"]')?.innerText ?? ''`,
      )).includes('Rook')
        ? true
        : undefined,
    );

    const hostStart = await hostAudioBytes();
    const pageStart = await pageAudioBytes(page);
    await until('audio arriving on both sides', async () =>
      (await hostAudioBytes()) - hostStart > 2_000 && (await pageAudioBytes(page)) - pageStart > 2_000
        ? true
        : undefined,
      30_000,
    );
    await host.screenshot('host-talk-call.png');
    expect(await hostAudioBytes()).toBeGreaterThan(hostStart);
  }, 240_000);
});
