import { act, fireEvent, render, screen } from '@testing-library/react';
import { StrictMode, type ReactElement } from 'react';
import { Outlet, useNavigate } from 'react-router';
import { I18nProvider } from '../i18n/I18nProvider';
import { AuthProvider, useAuth } from '../session/AuthProvider';
import { MemberSettingsProvider } from '../session/MemberSettingsProvider';
import { writeMirror } from '../session/memberSettingsMirror';
import { saveSession } from '../session/session';
import { StartupWelcomeProvider, useStartupWelcome } from '../session/StartupWelcomeProvider';
import { StartupGate } from '../startup/StartupGate';
import { routesFrom } from './appRoutes';
import { Navigator } from './Navigator';

function SignOut() {
  const { signOut } = useAuth();
  return <button onClick={() => void signOut()}>sign out</button>;
}

function Go({ to }: { to: string }) {
  const navigate = useNavigate();
  return <button onClick={() => void navigate(to)}>go {to}</button>;
}

const screenFile = (name: string, extra?: () => ReactElement) => async () => ({
  default: () => (
    <main>
      <h1>{name}</h1>
      {extra?.()}
    </main>
  ),
});

const routes = routesFrom({
  '../../app/(tabs)/_layout.tsx': async () => ({ default: () => <Outlet /> }),
  '../../app/(tabs)/(connect)/index.tsx': screenFile('Home', () => <Go to="/circle/7" />),
  '../../app/account/index.tsx': screenFile('Account', () => <SignOut />),
  '../../app/circle/[id]/index.tsx': screenFile('Circle', () => <Go to="/account" />),
  '../../app/onboarding/welcome.tsx': screenFile('Onboarding'),
  '../../app/welcome.tsx': screenFile('Welcome', () => <Dismiss />),
});

function Dismiss() {
  const { dismiss } = useStartupWelcome();
  return <button onClick={dismiss}>dismiss</button>;
}

// Starts the app's providers on a device that holds a session (with a fresh token, so nothing is
// renewed) or none, and whose settings mirror says whether to open with the welcome screen.
async function start(address: string, signedIn: boolean, welcome = false) {
  if (signedIn) {
    await saveSession({ playerId: 'p-1', token: 'fresh', nickname: 'Wren' });
    writeMirror({
      playerId: 'p-1',
      settings: { mirrorLocalVideo: true, openWithWelcomeScreen: welcome },
      chosen: [],
      updatedAt: Date.now(),
    });
  }
  window.history.replaceState(null, '', address);
  // Strict mode runs every effect twice at mount, as development builds do.
  render(
    <StrictMode>
      <I18nProvider>
        <AuthProvider>
          <MemberSettingsProvider>
            <StartupWelcomeProvider>
              <StartupGate fonts={Promise.resolve()}>
                <Navigator routes={routes} />
              </StartupGate>
            </StartupWelcomeProvider>
          </MemberSettingsProvider>
        </AuthProvider>
      </I18nProvider>
    </StrictMode>,
  );
}

// The settings provider asks the service once signed in; here the service is out of reach.
beforeEach(() => {
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => {
      throw new TypeError('Failed to fetch');
    }),
  );
});

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

const back = () => act(() => void fireEvent.keyDown(window, { key: 'ArrowLeft', altKey: true }));

describe('Navigator', () => {
  it('signing out drops the signed-in screens from history and keeps the open ones', async () => {
    await start('/', true);
    fireEvent.click(await screen.findByText('go /circle/7'));
    fireEvent.click(await screen.findByText('go /account'));
    fireEvent.click(await screen.findByText('sign out'));

    expect(await screen.findByRole('heading', { name: 'Onboarding' })).toBeInTheDocument();
    expect(window.location.pathname).toBe('/onboarding/welcome');

    back();
    expect(await screen.findByRole('heading', { name: 'Circle' })).toBeInTheDocument();
    back();
    expect(await screen.findByRole('heading', { name: 'Circle' })).toBeInTheDocument();
    expect(screen.queryByRole('heading', { name: 'Home' })).toBeNull();
  });

  it('sends a signed-out start on a signed-in address to the onboarding welcome', async () => {
    await start('/account', false);
    expect(await screen.findByRole('heading', { name: 'Onboarding' })).toBeInTheDocument();
    expect(window.location.pathname).toBe('/onboarding/welcome');
  });

  it('shows the startup welcome first and home once it is dismissed', async () => {
    await start('/', true, true);
    fireEvent.click(await screen.findByText('dismiss'));
    expect(await screen.findByRole('heading', { name: 'Home' })).toBeInTheDocument();
    expect(window.location.pathname).toBe('/');
    back();
    expect(screen.queryByRole('heading', { name: 'Welcome' })).toBeNull();
  });

  it('lets open screens show in every state', async () => {
    await start('/circle/9', false);
    expect(await screen.findByRole('heading', { name: 'Circle' })).toBeInTheDocument();
  });
});
