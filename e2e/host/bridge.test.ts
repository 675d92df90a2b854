// The page's storage, update and window commands in the real host: secrets go to a real Secret
// Service (gnome-keyring on the run's own session bus), the updater answers with its fixed texts.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOST_BIN, HostRun } from './hostRun';

// Calls a host command from the page as the client's bridge does; a rejection comes back as
// { error } so that the host's text can be compared exactly.
const call = (command: string, args: object) => `window.__KESTRINE_HOST__
  .invoke(${JSON.stringify(command)}, ${JSON.stringify(args)})
  .then((value) => ({ value: value === undefined ? null : value }), (error) => ({ error: String(error) }))`;

describe.skipIf(!HOST_BIN)('the desktop bridge in the host', () => {
  let host: HostRun;

  beforeAll(async () => {
    host = await HostRun.start({ secretService: true });
  });
  afterAll(async () => host?.stop());

  const run = (command: string, args: object) =>
    host.cdp.evaluate<{ value?: unknown; error?: string }>(call(command, args));

  it('keeps secrets in the Secret Service: set, get, overwrite, delete', async () => {
    const key = 'ks.e2e.token';
    expect(await run('secure_get', { key })).toEqual({ value: null });
    expect(await run('secure_set', { key, value: 'Grüße, 你好 🦅' })).toEqual({ value: null });
    expect(await run('secure_get', { key })).toEqual({ value: 'Grüße, 你好 🦅' });
    expect(await run('secure_set', { key, value: '' })).toEqual({ value: null });
    expect(await run('secure_get', { key })).toEqual({ value: '' });
    expect(await run('secure_delete', { key })).toEqual({ value: null });
    expect(await run('secure_get', { key })).toEqual({ value: null });
    expect(await run('secure_delete', { key })).toEqual({ value: null });
    expect(host.stderr).not.toContain('Grüße');
  });

  it('refuses arguments of the wrong kind before the store is asked', async () => {
    expect(await run('secure_set', { key: 'ks.e2e.token', value: 42 })).toEqual({
      error: 'invalid arguments for command "secure_set": "value" must be a text',
    });
    expect(await run('update_now', { currentChangeset: -1 })).toEqual({
      error:
        'invalid arguments for command "update_now": "currentChangeset" must be a whole number from 0 to 4294967295',
    });
  });

  it('answers update_now with the updater texts', async () => {
    expect(await run('update_now', { currentChangeset: 0 })).toEqual({
      error: 'This build is not stamped with a changeset, so it cannot tell which build is newer.',
    });
    // Test builds carry no release key, so the updater stops before the network.
    expect(await run('update_now', { currentChangeset: 888 })).toEqual({
      error: 'The updater could not start: no public key is configured',
    });
  });

  it('offers the two title-bar window commands', async () => {
    expect(await run('toggle_maximize', {})).toEqual({ value: null });
    expect(await run('toggle_maximize', {})).toEqual({ value: null });
    // Without a pressed pointer the window system has nothing to drag, but the command is there.
    const drag = await run('start_dragging', {});
    expect(drag.error ?? '').not.toMatch(/not allowed|not available/);
  });
});
