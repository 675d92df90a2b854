import type { Page } from 'playwright-core';

// What a test needs to see a call's media really flow: every peer connection a page makes is
// kept on the window, so its statistics can be read from outside.

type PageLike = Pick<Page, 'addInitScript'>;

// Runs before the page's own scripts; also handed to the host's page through DevTools.
export const PEER_CONNECTION_RECORDER = `(() => {
  const Original = window.RTCPeerConnection;
  if (!Original) return;
  const made = [];
  window.__peerConnections = made;
  window.RTCPeerConnection = class extends Original {
    constructor(...args) {
      super(...args);
      made.push(this);
    }
  };
})()`;

export async function recordPeerConnections(page: PageLike): Promise<void> {
  await page.addInitScript({ content: PEER_CONNECTION_RECORDER });
}

// The page's received audio so far, summed over its open peer connections.
export const INBOUND_AUDIO_BYTES = `(async () => {
  let total = 0;
  for (const connection of window.__peerConnections ?? []) {
    if (connection.connectionState === 'closed') continue;
    const stats = await connection.getStats();
    stats.forEach((report) => {
      if (report.type === 'inbound-rtp' && report.kind === 'audio') total += report.bytesReceived ?? 0;
    });
  }
  return total;
})()`;

export async function inboundAudioBytes(page: Page): Promise<number> {
  return page.evaluate(INBOUND_AUDIO_BYTES);
}
