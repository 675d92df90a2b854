// The server-less demo build: signing in makes no service call and keeps no token.
import { act, render, waitFor } from '@testing-library/react';
import { AuthProvider, useAuth, type AuthValue } from './AuthProvider';
import { loadSession } from './session';

vi.mock('../transport', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../transport')>()),
  OFFLINE_DEMO: true,
}));

afterEach(() => localStorage.clear());

async function mount() {
  const seen = {} as { auth: AuthValue };
  function Probe() {
    seen.auth = useAuth();
    return null;
  }
  render(
    <AuthProvider>
      <Probe />
    </AuthProvider>,
  );
  await waitFor(() => expect(seen.auth.status).toBe('signedOut'));
  return seen;
}

describe('the demo build', () => {
  it.each([
    ['registering', (auth: AuthValue) => auth.register({ nickname: ' Wren ' })],
    ['logging in', (auth: AuthValue) => auth.logIn({ identifier: 'w@x.org', password: 'p' })],
  ])('signs in by %s under a made-up player without asking the service', async (_case, signIn) => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    const seen = await mount();
    await act(async () => void (await signIn(seen.auth)));
    expect(seen.auth).toMatchObject({ status: 'signedIn', token: null });
    expect(seen.auth.playerId).toMatch(/^offline-demo-/);
    expect((await loadSession())?.playerId).toBe(seen.auth.playerId);
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});
