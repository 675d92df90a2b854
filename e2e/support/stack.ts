import type { Browser } from 'playwright-core';
import { auditedBrowser } from './auditedBrowser';
import { launchChromium } from './chromium';
import { buildClientFor } from './clientBuild';
import { startEmulator, type RunningEmulator } from './emulator';
import { serveStatic, type RunningServer } from './staticServer';

// What a browser test runs against: an emulator of its own, the client built for it and served
// on 127.0.0.1, and Debian's Chromium, whose pages audit each screen of the client they show for
// accessibility.

export interface ClientStack {
  emulator: RunningEmulator;
  server: RunningServer;
  browser: Browser;
  close: () => Promise<void>;
}

export async function startClientStack(): Promise<ClientStack> {
  const emulator = await startEmulator();
  const client = await buildClientFor(emulator.url);
  const server = await serveStatic(client.dir);
  const chromium = await launchChromium();
  return {
    emulator,
    server,
    browser: auditedBrowser(chromium.browser, server.url),
    close: async () => {
      await chromium.close();
      await server.close();
      await client.remove();
      await emulator.close();
    },
  };
}
