import { act, fireEvent, screen } from '@testing-library/react';
import { rememberSignIn } from '../../foundation/session/signInMemory';
import { jsonAnswer, renderAt } from '../testing';
import { forgetOfferedProviders } from './offeredProviders';
import { ProviderButtons } from './ProviderButtons';
import { signInWithProvider, type ProviderOutcome } from './signInWithProvider';

const auth = { adoptAccount: vi.fn() };
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => auth }));
vi.mock('../../foundation/session/signInMemory', () => ({
  knownProviders: () => new Set(['Steam']),
  onSignInMemoryChange: () => () => undefined,
  rememberSignIn: vi.fn(),
}));
vi.mock('./signInWithProvider', () => ({ signInWithProvider: vi.fn() }));
const signIn = vi.mocked(signInWithProvider);

beforeEach(() => {
  forgetOfferedProviders();
  vi.stubGlobal('fetch', async () =>
    jsonAnswer(200, { web: [{ id: 'Steam' }, { id: 'Google' }, { id: 'Microsoft' }] }),
  );
  auth.adoptAccount.mockReset();
  signIn.mockReset();
});
afterEach(() => vi.unstubAllGlobals());

async function renderButtons() {
  renderAt('/', { '/': <ProviderButtons rememberedFirst /> });
  return screen.findByRole('button', { name: 'Continue with Google' });
}

describe('ProviderButtons', () => {
  it('puts remembered providers first, with the note between the groups', async () => {
    await renderButtons();
    const names = screen
      .getAllByRole('button')
      .map((b) => b.getAttribute('aria-label') ?? b.textContent);
    expect(names).toEqual([
      'Continue with Steam – works for you',
      'Continue with Google',
      'Sign in with Microsoft',
    ]);
    expect(screen.getByText(/The ones above are confirmed to work for you/)).toBeInTheDocument();
  });

  it('runs one sign-in at a time and explains a failure under its button', async () => {
    let finish!: (outcome: ProviderOutcome) => void;
    signIn.mockReturnValue(new Promise((resolve) => (finish = resolve)));
    fireEvent.click(await renderButtons());
    expect(screen.getByRole('button', { name: 'Sign in with Microsoft' })).toBeDisabled();
    await act(async () => finish({ kind: 'failed', code: 'email_exists' }));
    expect(screen.getByRole('alert')).toHaveTextContent(/already exists. Log in with your email/);
    expect(screen.getByRole('button', { name: 'Sign in with Microsoft' })).toBeEnabled();
  });

  it('remembers the provider and adopts the account; a refused adoption says so', async () => {
    signIn.mockResolvedValue({ kind: 'account', account: { uniquePlayerId: 'p1', token: 't1' } });
    auth.adoptAccount.mockResolvedValue(false);
    fireEvent.click(await renderButtons());
    expect(await screen.findByRole('alert')).toHaveTextContent(/no player account behind them/);
    expect(rememberSignIn).toHaveBeenCalledWith('p1', 'Google');
    expect(auth.adoptAccount).toHaveBeenCalledWith({ uniquePlayerId: 'p1', token: 't1' });
  });
});
