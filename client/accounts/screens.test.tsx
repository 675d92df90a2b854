import { fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AuthCallbackScreen } from './AuthCallbackScreen';
import { LogInPasswordScreen } from './LogInPasswordScreen';
import { LogInScreen } from './LogInScreen';
import { ProfileScreen } from './ProfileScreen';
import { RecoveryScreen } from './recovery/RecoveryScreen';
import { SignUpScreen } from './SignUpScreen';
import { jsonAnswer, renderAt } from './testing';

const auth = {
  status: 'signedOut',
  error: null as string | null,
  register: vi.fn(),
  logIn: vi.fn(),
  adoptAccount: vi.fn(),
  clearError: vi.fn(),
};
vi.mock('../foundation/session/AuthProvider', () => ({ useAuth: () => auth }));

let fetchMock: ReturnType<typeof vi.fn>;
const calledPaths = () => fetchMock.mock.calls.map(([url]) => new URL(String(url)).pathname);
const bodyOf = (path: string) => {
  const call = fetchMock.mock.calls.find(([url]) => new URL(String(url)).pathname === path);
  return JSON.parse(String(call?.[1]?.body));
};

beforeEach(() => {
  fetchMock = vi.fn(async (url: string) => {
    switch (new URL(url).pathname) {
      case '/api/mobile/auth/providers':
        return jsonAnswer(200, { web: [] });
      case '/api/mobile/signup/email/start':
        return jsonAnswer(200, { verificationId: 'v1', expiresInMinutes: 10 });
      case '/api/mobile/signup/email/check':
        return jsonAnswer(200, { signupTicket: 'ticket-1' });
      default:
        return jsonAnswer(404, { error: 'Nothing here.', code: 'not_found' });
    }
  });
  vi.stubGlobal('fetch', fetchMock);
  auth.register.mockReset().mockResolvedValue(true);
  auth.logIn.mockReset();
});
afterEach(() => vi.unstubAllGlobals());

const button = (name: string) => screen.getByRole('button', { name });

describe('email sign-up', () => {
  it('goes from the address through the code and the password to registering with the proof', async () => {
    const user = userEvent.setup();
    renderAt('/onboarding/sign-up', {
      '/onboarding/sign-up': <SignUpScreen />,
      '/onboarding/profile': <ProfileScreen />,
    });
    const email = screen.getByPlaceholderText('Your email address');
    await user.type(email, 'wren@example');
    await user.click(button('Send me a code'));
    expect(screen.getByText('Use the email address you signed up with.')).toBeInTheDocument();
    expect(calledPaths()).not.toContain('/api/mobile/signup/email/start');

    await user.type(email, '.org');
    await user.click(button('Send me a code'));
    await screen.findByText(/We sent a six-digit code to wren@example.org. It works for 10/);

    const code = screen.getByRole('textbox', { name: 'Check your email' });
    await user.type(code, '12a3 4-5');
    expect(code).toHaveValue('12345');
    expect(button('Continue')).toBeDisabled();
    await user.type(code, '678');
    expect(code).toHaveValue('123456');
    await user.click(button('Continue'));
    expect(bodyOf('/api/mobile/signup/email/check')).toEqual({
      verificationId: 'v1',
      code: '123456',
    });

    const password = await screen.findByLabelText('New password');
    await user.type(password, 'Correct-horse-1');
    await user.type(screen.getByLabelText('Repeat the new password'), 'Correct-horse-2');
    expect(screen.getByLabelText('Both entries match, still missing')).toBeInTheDocument();
    expect(button('Continue')).toBeDisabled();
    await user.type(screen.getByLabelText('Repeat the new password'), '{Backspace}1');
    expect(screen.getByLabelText('Both entries match, done')).toBeInTheDocument();
    await user.click(button('Continue'));

    // The profile step: an email-like name needs the explicit keep, once per text.
    const name = await screen.findByPlaceholderText('Your name');
    await user.type(name, 'wren@example.org');
    await user.click(button('Enter the Kestrine'));
    await user.click(await screen.findByRole('button', { name: "No, I'll type my name" }));
    expect(name).toHaveValue('');
    await user.type(name, 'wren@example.org');
    await user.click(button('Enter the Kestrine'));
    await user.click(await screen.findByRole('button', { name: /Yes, this is just/ }));
    expect(auth.register).toHaveBeenCalledWith({
      nickname: 'wren@example.org',
      signup: { email: 'wren@example.org', ticket: 'ticket-1', password: 'Correct-horse-1' },
    });
  }, 20_000); // a long typed flow, on a machine that is often busy

  it('sends a browser visitor without a proof from the profile step to sign-up', async () => {
    renderAt('/onboarding/profile', { '/onboarding/profile': <ProfileScreen /> });
    await waitFor(() =>
      expect(screen.getByTestId('address')).toHaveTextContent('/onboarding/sign-up'),
    );
  });

  it('shows the service sentence with its code when sending fails', async () => {
    fetchMock.mockImplementation(async () =>
      jsonAnswer(409, {
        error: 'An account with this email already exists.',
        code: 'email_exists',
      }),
    );
    renderAt('/onboarding/sign-up', { '/onboarding/sign-up': <SignUpScreen /> });
    fireEvent.change(screen.getByPlaceholderText('Your email address'), {
      target: { value: 'wren@example.org' },
    });
    fireEvent.click(button('Send me a code'));
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'An account with this email already exists. (email_exists)',
    );
  });
});

describe('log-in with a second factor', () => {
  it('asks for the authenticator code, switches to a phone code and sends it with its channel', async () => {
    const user = userEvent.setup();
    auth.logIn
      .mockResolvedValueOnce({
        ok: false,
        requiresTwoFactor: true,
        twoFactorMethod: 'authenticator',
        twoFactorMethods: ['authenticator', 'sms'],
        twoFactorSentTo: null,
      })
      .mockResolvedValueOnce({
        ok: false,
        requiresTwoFactor: true,
        twoFactorMethod: 'sms',
        twoFactorMethods: ['authenticator', 'sms'],
        twoFactorSentTo: '+44 ••• 00',
      })
      .mockResolvedValueOnce({ ok: false, error: 'That code is not right.' })
      .mockResolvedValueOnce({ ok: true });
    renderAt('/onboarding/log-in', {
      '/onboarding/log-in': <LogInScreen />,
      '/onboarding/log-in-password': <LogInPasswordScreen />,
    });
    await user.type(screen.getByPlaceholderText('Your email address'), ' wren@example.org ');
    await user.click(button('Continue'));
    await user.type(await screen.findByPlaceholderText('Your password'), 'Secret-1');
    await user.click(button('Log in'));

    expect(
      await screen.findByText('Enter the 6-digit code from your authenticator app.'),
    ).toBeInTheDocument();
    expect(screen.queryByPlaceholderText('Your password')).not.toBeInTheDocument();
    expect(screen.getByText('Or get a code to your phone instead …')).toBeInTheDocument();
    expect(button('Log in')).toBeDisabled();

    await user.click(button('… by SMS'));
    expect(auth.logIn).toHaveBeenLastCalledWith({
      identifier: 'wren@example.org',
      password: 'Secret-1',
      twoFactorChannel: 'sms',
    });
    expect(await screen.findByText('We sent a code by SMS to +44 ••• 00.')).toBeInTheDocument();
    const code = screen.getByLabelText('Code from your phone');
    await user.type(code, '111 111');
    await user.click(button('Log in'));
    expect(auth.logIn).toHaveBeenLastCalledWith({
      identifier: 'wren@example.org',
      password: 'Secret-1',
      twoFactorCode: '111 111',
      twoFactorChannel: 'sms',
    });
    expect(await screen.findByRole('alert')).toHaveTextContent('That code is not right.');
    expect(code).toHaveValue('');

    await user.type(code, '123456');
    await user.click(button('Log in'));
    expect(auth.logIn).toHaveBeenCalledTimes(4);
  }, 20_000);

  it('sends a second step without an email back to the first', async () => {
    renderAt('/onboarding/log-in-password', {
      '/onboarding/log-in-password': <LogInPasswordScreen />,
    });
    await waitFor(() =>
      expect(screen.getByTestId('address')).toHaveTextContent(/^\/onboarding\/log-in$/),
    );
  });
});

describe('the auth callback', () => {
  it('shows the email-exists sentence without calling the service, and drops the address', async () => {
    renderAt('/auth/callback?error=email_exists&handoff=h1', {
      '/auth/callback': <AuthCallbackScreen />,
    });
    expect(
      await screen.findByText(/An account with that email address already exists/),
    ).toBeInTheDocument();
    expect(fetchMock).not.toHaveBeenCalled();
    expect(screen.getByTestId('address')).toHaveTextContent(/^\/auth\/callback$/);
  });

  it('completes the hand-off and adopts the account', async () => {
    fetchMock.mockImplementation(async () =>
      jsonAnswer(200, { uniquePlayerId: 'p1', token: 't1' }),
    );
    auth.adoptAccount.mockResolvedValue(true);
    renderAt('/auth/callback?handoff=h1&code=a%2Bb', { '/auth/callback': <AuthCallbackScreen /> });
    await waitFor(() => expect(screen.getByTestId('address')).toHaveTextContent(/^\/$/));
    expect(bodyOf('/api/mobile/auth/web/complete')).toEqual({ handoffId: 'h1', code: 'a+b' });
    expect(auth.adoptAccount).toHaveBeenCalledWith({ uniquePlayerId: 'p1', token: 't1' });
  });
});

describe('recovery', () => {
  it('offers nothing for six digits, phone channels for a number, the email link for an address', async () => {
    renderAt('/recovery', { '/recovery': <RecoveryScreen /> });
    const field = screen.getByLabelText('Email address or phone number');
    fireEvent.change(field, { target: { value: '123456' } });
    expect(button('Send a reset link by email')).toBeDisabled();
    expect(screen.queryByRole('button', { name: '… by SMS' })).not.toBeInTheDocument();
    fireEvent.change(field, { target: { value: '+44 20 7946 0000' } });
    expect(button('… on WhatsApp')).toBeEnabled();
    fireEvent.change(field, { target: { value: 'wren@example.org' } });
    expect(button('Send a reset link by email')).toBeEnabled();
  });
});
