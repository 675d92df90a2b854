import { fireEvent, screen } from '@testing-library/react';
import { jsonAnswer, renderAt } from './testing';
import { WelcomeScreen } from './WelcomeScreen';

const shell = vi.hoisted(() => ({ inHost: false }));
vi.mock('../shell', async (original) => ({
  ...(await original<typeof import('../shell')>()),
  isDesktopShell: () => shell.inHost,
}));
const dismiss = vi.fn();
vi.mock('../foundation/session/StartupWelcomeProvider', () => ({
  useStartupWelcome: () => ({ dismiss }),
}));

beforeEach(() => {
  vi.stubGlobal('fetch', async () => jsonAnswer(200, { web: [] }));
  dismiss.mockReset();
});
afterEach(() => vi.unstubAllGlobals());

describe("the welcome screen's way in", () => {
  it.each([
    ['in a browser', '/onboarding/welcome', '/onboarding/sign-up', false],
    ['in the desktop host', '/onboarding/welcome', '/onboarding/profile', true],
    ['at start, signed in', '/welcome', '/welcome', false],
  ])('%s leads from %s to %s', async (_name, from, to, inHost) => {
    shell.inHost = inHost;
    renderAt(from, { [from]: <WelcomeScreen /> });
    fireEvent.click(await screen.findByRole('button', { name: "Let's go" }));
    expect(screen.getByTestId('address')).toHaveTextContent(new RegExp(`^${to}$`));
    expect(dismiss).toHaveBeenCalledTimes(from === '/welcome' ? 1 : 0);
  });
});
