import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { auditedBrowser } from './auditedBrowser';
import { recordPeerConnections } from './calls';
import { launchChromium } from './chromium';
import { buildClientFor } from './clientBuild';
import { startEmulator, type RunningEmulator } from './emulator';
import { storeSession, type Member } from './session';
import { serveStatic, type RunningServer } from './staticServer';

// What a browser test runs against: an emulator of its own, the client built for it and served
// on 127.0.0.1, and Debian's Chromium, whose pages audit each screen of the client they show for
// accessibility.

export interface ClientStack {
  emulator: RunningEmulator;
  server: RunningServer;
  browser: Browser;
  /** A page of the member's own, signed in and showing the address. */
  openAs: (member: Member, address: string) => Promise<Page>;
  close: () => Promise<void>;
}

export interface StackOptions {
  /** Pages can call: fake media devices, loopback peers, and every peer connection recorded. */
  calls?: boolean;
}

export async function startClientStack({ calls = false }: StackOptions = {}): Promise<ClientStack> {
  const emulator = await startEmulator();
  const client = await buildClientFor(emulator.url);
  const server = await serveStatic(client.dir);
  const chromium = await launchChromium({ calls });
  const browser = auditedBrowser(chromium.browser, server.url);
  const openAs = async (member: Member, address: string) => {
    const page = await browser.newPage({ viewport: { width: 1180, height: 860 } });
    if (calls) await recordPeerConnections(page);
    await page.goto(`${server.url}/onboarding/welcome`);
    await storeSession(page, member);
    await page.goto(`${server.url}${address}`);
    return page;
  };
  return {
    emulator,
    server,
    browser,
    openAs,
    close: async () => {
      await chromium.close();
      await server.close();
      await client.remove();
      await emulator.close();
    },
  };
}

/** The stack of a test file: started before its first test and closed after its last. */
export function useClientStack(options: StackOptions = {}): ClientStack {
  let running: ClientStack | undefined;
  beforeAll(async () => {
    running = await startClientStack(options);
  }, 180_000);
  afterAll(async () => {
    await running?.close();
  });
  const current = () => {
    if (!running) throw new Error('the client stack starts before the first test');
    return running;
  };
  return {
    get emulator() {
      return current().emulator;
    },
    get server() {
      return current().server;
    },
    get browser() {
      return current().browser;
    },
    openAs: (member, address) => current().openAs(member, address),
    close: () => current().close(),
  };
}
