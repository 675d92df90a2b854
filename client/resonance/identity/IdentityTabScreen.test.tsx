import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fromServer, type Identity } from './identityRecord';
import type { IdentityValue } from './IdentityProvider';
import { IdentityTabScreen } from './IdentityTabScreen';

const fake = vi.hoisted(() => ({ value: null as unknown as IdentityValue }));
vi.mock('./IdentityProvider', () => ({ useIdentity: () => fake.value }));

const mine = fromServer({ id: 'a', nickname: 'Ann', isDefault: true }, 1);
const shared: Identity = { ...fromServer({ id: 's', nickname: 'Shop', shared: true }, 1) };

function identity(fields: Partial<IdentityValue>): IdentityValue {
  return {
    ready: true,
    identities: [mine, shared],
    selected: mine,
    email: null,
    hasPassword: false,
    accountStatus: null,
    needsSetup: false,
    needsFinishSetup: false,
    offline: false,
    refreshStatus: vi.fn(),
    addIdentity: vi.fn(async () => undefined),
    selectIdentity: vi.fn(),
    setProximity: vi.fn(),
    renameIdentity: vi.fn(),
    removeIdentity: vi.fn(),
    syncIdentities: vi.fn(),
    setIdentityImage: vi.fn(),
    removeIdentityImage: vi.fn(),
    setCredentials: vi.fn(),
    logOut: vi.fn(async () => undefined),
    ...fields,
  };
}

function renderTab(fields: Partial<IdentityValue> = {}) {
  fake.value = identity(fields);
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <IdentityTabScreen />
      </MemoryRouter>
    </I18nProvider>,
  );
  return fake.value;
}

// jsdom lays nothing out, so it cannot scroll either.
beforeAll(() => {
  Element.prototype.scrollIntoView = vi.fn();
});

describe('IdentityTabScreen', () => {
  it('lists identities, with no picture button for a shared one', () => {
    renderTab();
    expect(screen.getByRole('button', { name: 'Ann is in use' })).toBeDisabled();
    expect(screen.getAllByRole('button', { name: 'Change profile picture' })).toHaveLength(1);
    expect(screen.getByText('Shared with you')).toBeInTheDocument();
  });

  it('creates an identity only from a name of at least two characters', async () => {
    const value = renderTab();
    fireEvent.click(screen.getByRole('button', { name: 'Add identity' }));
    const field = screen.getByRole('textbox', { name: 'Name for this identity' });
    fireEvent.change(field, { target: { value: ' A ' } });
    expect(screen.getByRole('button', { name: 'Create' })).toBeDisabled();
    fireEvent.change(field, { target: { value: 'Al' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Create' })));
    expect(value.addIdentity).toHaveBeenCalledWith('Al');
    expect(screen.queryByRole('textbox', { name: 'Name for this identity' })).toBeNull();
  });

  it('asks before logging out of a secured account', () => {
    renderTab();
    fireEvent.click(screen.getByRole('button', { name: 'Log out' }));
    expect(screen.getByRole('dialog', { name: 'Log out of this device?' })).toBeInTheDocument();
  });

  it('asks an unsecured member to secure the account first instead of logging out', () => {
    const value = renderTab({ needsSetup: true });
    expect(screen.getByRole('heading', { name: 'Secure your account' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Log out' }));
    expect(screen.getByRole('heading', { name: 'Secure your account first' })).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'I understand, log out anyway' }));
    expect(screen.getByRole('dialog', { name: 'There is no way back in' })).toBeInTheDocument();
    expect(value.logOut).not.toHaveBeenCalled();
  });

  it('secures the account only with a password that passes every check, and shows a failure with its code', async () => {
    const setCredentials = vi.fn(async () => ({
      ok: false as const,
      message: 'Taken.',
      code: 'email_taken',
    }));
    renderTab({ needsSetup: true, setCredentials });
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: 'wren@example.com' } });
    const password = screen.getByLabelText('Password');
    const save = screen.getByRole('button', { name: 'Save' });
    fireEvent.change(password, { target: { value: 'alllowercase' } });
    expect(save).toBeDisabled();
    fireEvent.change(password, { target: { value: 'Str0ng!pass' } });
    await act(async () => fireEvent.click(save));
    expect(setCredentials).toHaveBeenCalledWith('wren@example.com', 'Str0ng!pass');
    expect(screen.getByText('Taken.')).toBeInTheDocument();
    expect(screen.getByText('email_taken')).toBeInTheDocument();
  });
});
