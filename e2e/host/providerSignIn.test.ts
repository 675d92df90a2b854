// Provider sign-in inside the real host: the provider's page opens in the system browser, and the
// kestrine://auth/callback link of a second launch brings the member back signed in, with the token
// in the Secret Service.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startEmulator, type RunningEmulator } from '../support/emulator';
import { HOST_BIN, HostRun, until } from './hostRun';

const API_PORT = Number(process.env.KESTRINE_HOST_API_PORT ?? 0);

describe.skipIf(!HOST_BIN || !API_PORT)('provider sign-in in the host', () => {
  let emulator: RunningEmulator;
  let host: HostRun;

  beforeAll(async () => {
    emulator = await startEmulator(API_PORT);
    host = await HostRun.start({ secretService: true });
  });
  afterAll(async () => {
    await host?.stop();
    await emulator?.close();
  });

  const evaluate = <T>(expression: string) => host.cdp.evaluate<T>(expression).catch(() => undefined);

  it('comes back through the deep link signed in', async () => {
    await evaluate("location.assign('/onboarding/providers')");
    await host.press('Continue with Google');

    const providerPage = await until('the provider page in the system browser', async () =>
      host.opened().find((address) => address.startsWith(`${emulator.url}/auth/web/provider?`)),
    );
    const handoff = new URL(providerPage).searchParams.get('handoff')!;
    const email = `robin-${Date.now()}@google.example`;
    const approved = await fetch(
      `${emulator.url}/auth/web/provider/approve?${new URLSearchParams({ handoff, name: 'Robin Desktop', email })}`,
      { redirect: 'manual' },
    );
    const callback = approved.headers.get('location') ?? '';
    expect(callback).toMatch(/^kestrine:\/\/auth\/callback\?/);

    expect((await host.secondLaunch([callback])).code).toBe(0);
    await host.showing('Connect');
    expect(await evaluate("localStorage.getItem('ks.player.nickname')")).toBe('Robin Desktop');
    expect(await evaluate("localStorage.getItem('ks.auth.token')")).toBeNull();
    expect(await host.secureGet('ks.auth.token')).toMatch(/.{20,}/);
  });
});
