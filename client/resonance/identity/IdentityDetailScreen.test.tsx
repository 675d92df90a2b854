import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { ApiError } from '../../foundation/transport';
import { IdentityDetailScreen } from './IdentityDetailScreen';
import { fromServer, type Identity } from './identityRecord';
import type { IdentityValue } from './IdentityProvider';

const fake = vi.hoisted(() => ({ value: null as unknown as Partial<IdentityValue> }));
vi.mock('./IdentityProvider', () => ({ useIdentity: () => fake.value }));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));
// No company circles: the trusted members card offers nobody to add.
vi.mock('../../circles/CirclesProvider', () => ({ useCircles: () => ({ items: [] }) }));

const owned = fromServer({ id: 'n', nickname: 'Night Owl' }, 1);

beforeEach(() => {
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => {
      const path = new URL(url).pathname;
      const body = path.endsWith('/identities')
        ? [{ id: 'n', nickname: 'Night Owl', bio: null }]
        : [];
      return new Response(JSON.stringify(body), { status: 200 });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

async function renderDetail(identity: Identity, fields: Partial<IdentityValue> = {}) {
  fake.value = {
    ready: true,
    identities: [identity],
    needsSetup: false,
    renameIdentity: vi.fn(async () => undefined),
    removeIdentity: vi.fn(async () => undefined),
    removeIdentityImage: vi.fn(async () => undefined),
    setIdentityImage: vi.fn(async () => undefined),
    ...fields,
  };
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={[`/identity/${identity.id}`]}>
        <Routes>
          <Route path="/identity/:id" element={<IdentityDetailScreen id={identity.id} />} />
          <Route path="/identity" element={<p>Identity tab</p>} />
        </Routes>
      </MemoryRouter>
    </I18nProvider>,
  );
  await act(async () => undefined);
  return fake.value;
}

describe('IdentityDetailScreen', () => {
  it('shows a shared identity without any editing', async () => {
    await renderDetail({ ...owned, shared: true });
    expect(
      screen.getByText('Shared with you by its owner. Only they can change it.'),
    ).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Change profile picture' })).toBeDisabled();
    for (const editing of ['Save name', 'Delete this identity']) {
      expect(screen.queryByRole('button', { name: editing })).toBeNull();
    }
    expect(screen.queryByRole('heading', { name: 'Trusted members' })).toBeNull();
    expect(screen.queryByRole('heading', { name: 'Bio' })).toBeNull();
  });

  it('saves only a name of 2 to 40 characters, and shows a failure with its code', async () => {
    const renameIdentity = vi
      .fn()
      .mockRejectedValueOnce(
        new ApiError('client', 'x', { serverMessage: 'That name is taken.', code: 'name_taken' }),
      )
      .mockResolvedValueOnce(undefined);
    await renderDetail(owned, { renameIdentity });
    const field = screen.getByRole('textbox', { name: 'Name' });
    const save = screen.getByRole('button', { name: 'Save name' });
    expect(field).toHaveAttribute('maxLength', '40');
    fireEvent.change(field, { target: { value: ' A ' } });
    expect(save).toBeDisabled();
    fireEvent.change(field, { target: { value: ' Al ' } });
    await act(async () => fireEvent.click(save));
    expect(renameIdentity).toHaveBeenLastCalledWith('n', 'Al');
    expect(screen.getByText('That name is taken. (name_taken)')).toBeInTheDocument();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Save name' })));
    expect(screen.getByRole('button', { name: 'Saved.' })).toBeInTheDocument();
    expect(screen.queryByText('That name is taken. (name_taken)')).toBeNull();
  });

  it('goes to the identity tab after a delete when there is no screen to go back to', async () => {
    const value = await renderDetail(owned);
    fireEvent.click(screen.getByRole('button', { name: 'Delete this identity' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete Night Owl?' });
    await act(async () => fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' })));
    expect(value.removeIdentity).toHaveBeenCalledWith('n');
    expect(screen.getByText('Identity tab')).toBeInTheDocument();
  });

  it.each([
    ['another identity', owned, true],
    ['the default identity', { ...owned, isDefault: true }, false],
    ['a verified identity', { ...owned, isVerified: true }, false],
  ])(
    'offers deleting %s only when it is neither default nor verified',
    async (_name, identity, offered) => {
      await renderDetail(identity);
      expect(screen.queryByRole('button', { name: 'Delete this identity' }) !== null).toBe(offered);
    },
  );
});
