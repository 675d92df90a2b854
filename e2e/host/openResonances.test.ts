// An open resonance in the desktop host: the host's member and another who share two interests
// resonate, both say yes, both ask to see why, and the host shows the shared terms.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { registerMember, type Member } from '../support/session';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('open resonances in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun | undefined;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
    host = await HostRun.start({ secretService: true });
  }, 120_000);
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  async function listInterests(as: Omit<Member, 'nickname'>, termIds: string[]): Promise<void> {
    await emulator.service('PUT', '/api/mobile/resonance/terms', as.token, {
      scopeKind: 'Member',
      scopeId: as.playerId,
      kind: 'Interest',
      locale: 'en',
      entries: termIds.map((termId) => ({ termId, mode: 'Add', weight: 1 })),
    });
  }

  // What the other member does, through the test control with the service's own rules.
  async function act(as: Member, action: string, fields: object): Promise<{ state: string }> {
    const body = { as: as.playerId, action, ...fields };
    return (await emulator.control('POST', '/__test/resonance/act', body)) as { state: string };
  }

  const pageText = () => host!.cdp.evaluate<string>('document.body.textContent');
  const seeing = (text: string) =>
    until(`"${text}" on the page`, async () =>
      (await pageText()).includes(text) ? true : undefined,
    );
  const interestLines = () =>
    host!.cdp.evaluate<string[]>(
      `[...document.querySelectorAll('section[aria-label="Interests"] p')].map((line) => line.textContent)`,
    );

  // Starts the page again at an address and waits for the new document, so nothing is read from
  // or pressed on the one it replaces.
  async function reopen(playerId: string, address: string): Promise<void> {
    await host!.cdp.evaluate('window.replacedPage = true');
    await host!.startAt(playerId, address);
    const fresh = "!window.replacedPage && document.readyState === 'complete'";
    await until('the page to start again', async () =>
      (await host!.cdp.evaluate<boolean>(fresh)) ? true : undefined,
    );
  }

  it('goes from two shared interests to a connection and shows the shared terms', async () => {
    const wren = await host!.signUp('Wren Ashby');
    const robin = await registerMember(emulator.url, 'Robin');
    const shared: string[] = [];
    for (const name of ['Hiking', 'Bouldering']) {
      const made = (await emulator.service('POST', '/api/mobile/terms', wren.token, {
        kind: 'Interest',
        name,
        locale: 'en',
      })) as { id: string };
      shared.push(made.id);
    }
    await listInterests(wren, shared);
    await listInterests(robin, shared);
    await emulator.control('POST', '/__test/resonance/compute');

    await reopen(wren.playerId, '/resonance/open');
    await host!.showing('Open resonances');
    const openRow = `(() => {
      const row = [...document.querySelectorAll('a')].find((link) => link.textContent.includes('Robin'));
      row?.click();
      return Boolean(row);
    })()`;
    await until('the row of Robin', async () =>
      (await host!.cdp.evaluate<boolean>(openRow)) ? true : undefined,
    );
    await seeing('You resonate');
    const path = await host!.cdp.evaluate<string>('location.pathname');
    expect(path).toMatch(/^\/resonance\/open\/[^/]+$/);
    const resonanceId = decodeURIComponent(path.split('/').pop()!);

    await host!.press('Yes, connect');
    await seeing('You said yes. Nothing happens unless Robin does too.');
    expect((await act(robin, 'answer', { resonanceId, yes: true })).state).toBe('Connected');

    // The screen reads the record again when it starts.
    await reopen(wren.playerId, path);
    await seeing('You are connected.');
    await host!.press('See why you resonate');
    await seeing('Waiting for Robin.');
    await act(robin, 'reveal', { resonanceId });
    await reopen(wren.playerId, path);
    await host!.press('See why you resonate');
    await seeing('Why you resonate');
    expect(await host!.cdp.evaluate('location.pathname')).toBe(
      `/resonance/reveal/${encodeURIComponent(resonanceId)}`,
    );
    await until('the shared terms', async () => {
      const lines = await interestLines();
      return lines.includes('Hiking') && lines.includes('Bouldering') ? true : undefined;
    });
    await host!.screenshot('host-resonance-reveal.png');
  }, 120_000);
});
