import { act, fireEvent, render, screen } from '@testing-library/react';
import { I18nProvider } from '../i18n/I18nProvider';
import { AuthProvider } from '../session/AuthProvider';
import { saveSession } from '../session/session';
import { noteBackendBuild } from './compatibility';
import { Gates } from './Gates';
import { clearStanding, noteRefusal } from './standing';

const shell = vi.hoisted(() => ({
  current: null as null | { updateNow: (changeset: number) => Promise<void> },
}));
vi.mock('../../shell', async (original) => ({
  ...(await original<object>()),
  desktopShell: () => shell.current,
}));

const SAME_BUILD = { changeset: 888, display: '1.0.0 (888)' };
const NEWER_BUILD = {
  version: '2.0.0',
  changeset: 950,
  display: '2.0.0 (950)',
  compatibleFrom: 900,
};
const BAN = { id: 'b1', reason: 'Spam', bannedUtc: '2027-01-02T10:00:00', permanent: true };

function renderGates() {
  const logOut = vi.fn(async () => undefined);
  render(
    <I18nProvider deviceTags={['en']}>
      <AuthProvider>
        <Gates logOut={logOut}>
          <button type="button">Behind</button>
        </Gates>
      </AuthProvider>
    </I18nProvider>,
  );
  return { logOut };
}

// A member signed in on this device with a fresh token, so the session asks the service nothing.
beforeEach(() => saveSession({ playerId: 'p-1', token: 'tok' }));

afterEach(() => {
  localStorage.clear();
  act(() => {
    clearStanding();
    noteBackendBuild(SAME_BUILD);
  });
  shell.current = null;
});

describe('Gates', () => {
  it('draws nothing over the navigator while there is nothing to say', () => {
    renderGates();
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('button', { name: 'Behind' }).closest('[inert]')).toBeNull();
  });

  it.each([
    ['gone', () => noteRefusal(401, 'account_not_found', {}, 't'), 'This account no longer exists'],
    [
      'suspended',
      () => noteRefusal(403, 'account_suspended', { ban: BAN }, 't'),
      'Your account is permanently suspended',
    ],
    ['outdated', () => noteBackendBuild(NEWER_BUILD), 'Please update the app'],
  ])(
    'keeps the %s dialog open on Escape and on a click outside, over an inert screen',
    (_n, raise, title) => {
      renderGates();
      act(raise);
      const dialog = screen.getByRole('alertdialog', { name: title });
      fireEvent.keyDown(dialog, { key: 'Escape' });
      fireEvent.keyDown(document.body, { key: 'Escape' });
      fireEvent.click(dialog.parentElement!);
      fireEvent.click(document.body);
      expect(screen.getByRole('alertdialog', { name: title })).toBeInTheDocument();
      expect(screen.getByRole('button', { name: 'Behind' }).closest('[inert]')).not.toBeNull();
    },
  );

  it('lays the compatibility dialog over the standing one', () => {
    renderGates();
    act(() => {
      noteRefusal(401, 'account_not_found', {}, 't');
      noteBackendBuild(NEWER_BUILD);
    });
    const [standing, compatibility] = screen.getAllByRole('alertdialog');
    expect(standing!.closest('[inert]')).not.toBeNull();
    expect(compatibility!.closest('[inert]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Enter anyway' }));
    expect(screen.getAllByRole('alertdialog')).toHaveLength(1);
  });

  it('clears the standing and logs out from the gone dialog', async () => {
    const { logOut } = renderGates();
    act(() => noteRefusal(401, 'account_not_found', { supportEmail: 'help@x.y' }, 't'));
    expect(screen.getByText(/write to help@x.y before/)).toBeInTheDocument();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: 'Clear and start over' })),
    );
    expect(logOut).toHaveBeenCalledOnce();
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('stays busy through a log-out whose sign-out call is refused, and shows its failure', async () => {
    const { logOut } = renderGates();
    act(() => noteRefusal(401, 'account_not_found', {}, 't'));
    let fail!: (error: Error) => void;
    logOut.mockImplementationOnce(
      () =>
        new Promise<undefined>((_resolve, reject) => {
          fail = reject;
        }),
    );
    const startOver = screen.getByRole('button', { name: 'Clear and start over' });
    await act(async () => fireEvent.click(startOver));
    // The answer to the sign-out call, refused for the account that is gone.
    act(() => noteRefusal(401, 'account_not_found', {}, 't'));
    expect(screen.getByRole('button', { name: 'Clear and start over' })).toBeDisabled();
    await act(async () => fail(new Error('The keyring is locked.')));
    expect(screen.getByText('The keyring is locked.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Clear and start over' })).toBeEnabled();
  });

  it('falls back to the download page when the in-place update fails', async () => {
    shell.current = {
      updateNow: vi.fn(async () => Promise.reject(new Error('signature mismatch'))),
    };
    renderGates();
    // Above the demand an earlier test entered anyway with: that choice lasts for the run.
    act(() => noteBackendBuild({ ...NEWER_BUILD, compatibleFrom: 930 }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Update now' })));
    expect(shell.current.updateNow).toHaveBeenCalledWith(888);
    expect(
      screen.getByText(/could not be installed from here[\s\S]*signature mismatch/),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Update' })).toBeInTheDocument();
  });

  it('offers no in-place update in a plain browser', () => {
    renderGates();
    act(() => noteBackendBuild({ ...NEWER_BUILD, breakingBefore: 940 }));
    expect(
      screen.getByRole('alertdialog', { name: 'This version can no longer connect' }),
    ).toBeInTheDocument();
    expect(screen.getByText(/needs at least 2.0.0 \(940\)/)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Update now' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Enter anyway' })).toBeNull();
  });
});
