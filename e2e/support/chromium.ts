import { chromium, type Browser } from 'playwright-core';

// Debian's Chromium, never a downloaded one, with no background traffic. Playwright gives every
// launch a fresh temporary profile of its own. `calls` gives pages a fake camera and microphone,
// granted without asking, and lets peer connections meet over loopback.
export const CALL_FLAGS = [
  '--use-fake-device-for-media-stream',
  '--use-fake-ui-for-media-stream',
  '--allow-loopback-in-peer-connection',
];

export async function launchChromium({ calls = false } = {}): Promise<{
  browser: Browser;
  close: () => Promise<void>;
}> {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...(calls ? CALL_FLAGS : []),
    ],
  });
  return { browser, close: () => browser.close() };
}
