// The member settings mirror against the real service emulator.
import { act, render, waitFor } from '@testing-library/react';
import { setOffline } from '../transport/offline';
import { AuthProvider, useAuth } from './AuthProvider';
import { readMirror, writeMirror, type SettingsMirror } from './memberSettingsMirror';
import {
  MemberSettingsProvider,
  useMemberSettings,
  type MemberSettingsValue,
} from './MemberSettingsProvider';
import { saveSession } from './session';
import { startEmulator, type TestEmulator } from './testEmulator';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

let emulator: TestEmulator;
let player: { uniquePlayerId: string; token: string };

beforeAll(async () => {
  emulator = await startEmulator();
  service.base = emulator.base;
}, 30_000);

afterAll(() => emulator?.stop());

// A member signed in on this device with a fresh token.
beforeEach(async () => {
  player = await emulator.call('POST', '/api/mobile/register', { nickname: 'Wren', deviceId: 'd' });
  await saveSession({ playerId: player.uniquePlayerId, token: player.token });
});

afterEach(async () => {
  await emulator.control('reset');
  localStorage.clear();
  setOffline(false);
});

function mount() {
  const seen = {} as { settings: MemberSettingsValue; signedIn: boolean };
  function Probe() {
    seen.signedIn = useAuth().status === 'signedIn';
    seen.settings = useMemberSettings();
    return null;
  }
  render(
    <AuthProvider>
      <MemberSettingsProvider>
        <Probe />
      </MemberSettingsProvider>
    </AuthProvider>,
  );
  return seen;
}

const serviceCopy = () =>
  emulator.call<{ mirrorLocalVideo: boolean; openWithWelcomeScreen: boolean }>(
    'GET',
    '/api/mobile/settings',
    undefined,
    player.token,
  );

const offlineChange = (updatedAt: number): SettingsMirror => ({
  playerId: player.uniquePlayerId,
  settings: { mirrorLocalVideo: false, openWithWelcomeScreen: true },
  chosen: ['mirrorLocalVideo'],
  updatedAt,
});

describe('member settings', () => {
  it('send a change made offline at the next start', async () => {
    writeMirror(offlineChange(Date.now()));
    const seen = mount();
    await waitFor(() => expect(readMirror()?.chosen).toEqual([]));
    expect(await serviceCopy()).toMatchObject({ mirrorLocalVideo: false });
    expect(seen.settings.settings.mirrorLocalVideo).toBe(false);
  });

  it("take the service's copy at start when it is newer than the offline change", async () => {
    writeMirror(offlineChange(Date.now() - 60_000));
    await emulator.call(
      'PUT',
      '/api/mobile/settings',
      { openWithWelcomeScreen: false },
      player.token,
    );
    const seen = mount();
    await waitFor(() => expect(readMirror()?.chosen).toEqual([]));
    expect(seen.settings.settings).toEqual({
      mirrorLocalVideo: true,
      openWithWelcomeScreen: false,
    });
    expect(await serviceCopy()).toMatchObject({ mirrorLocalVideo: true });
  });

  it('save a change at once, and keep a failed one to send again', async () => {
    const seen = mount();
    await waitFor(() => expect(seen.signedIn && !seen.settings.loading).toBe(true));
    expect(seen.settings.startup).toEqual({ openWithWelcomeScreen: true });

    await act(() => seen.settings.setMirrorLocalVideo(false));
    expect(await serviceCopy()).toMatchObject({ mirrorLocalVideo: false });
    expect(readMirror()?.chosen).toEqual([]);

    await emulator.control('offline', { offline: true });
    await act(() => seen.settings.setOpenWithWelcomeScreen(false));
    expect(seen.settings).toMatchObject({ error: 'errors.network', saving: false });
    expect(seen.settings.settings).toEqual({
      mirrorLocalVideo: false,
      openWithWelcomeScreen: false,
    });
    expect(readMirror()?.chosen).toEqual(['openWithWelcomeScreen']);
  });

  it("never show another member's mirror", async () => {
    writeMirror({ ...offlineChange(Date.now()), playerId: 'someone-else' });
    const seen = mount();
    await waitFor(() => expect(seen.signedIn && !seen.settings.loading).toBe(true));
    expect(seen.settings.settings.mirrorLocalVideo).toBe(true);
  });
});
