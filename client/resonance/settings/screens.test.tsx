import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { Identity } from '../identity/identityRecord';
import { CircleResonanceScreen } from './CircleResonanceScreen';
import { EngineEntry } from './EngineEntry';
import { ExternalEngineScreen } from './EngineScreens';
import { ResonanceSettingsScreen } from './ResonanceSettingsScreen';
import { engine, settingsWith } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));
const fern = { id: 'id-9', name: 'Fern', imageUrl: null } as Identity;
vi.mock('../identity/IdentityProvider', () => ({
  useIdentity: () => ({ selected: fern, identities: [fern] }),
}));
const api = vi.hoisted(() => ({
  fetchResonanceSettings: vi.fn(),
  saveResonanceSettings: vi.fn(),
}));
vi.mock('./api', () => api);
const shell = vi.hoisted(() => ({ openInBrowser: vi.fn() }));
vi.mock('../../shell', async (original) => ({
  ...(await original<typeof import('../../shell')>()),
  desktopShell: () => shell,
}));

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

function open(address: string, node: React.ReactNode) {
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path="*" element={node} />
        </Routes>
        <Address />
      </MemoryRouter>
    </I18nProvider>,
  );
}

const scopesLoaded = () => api.fetchResonanceSettings.mock.calls.map((call) => call[1]);

beforeEach(() => {
  vi.clearAllMocks();
  api.fetchResonanceSettings.mockResolvedValue(
    settingsWith({ engines: [engine({ key: 'Skills', on: true })] }),
  );
});

describe('circle resonance', () => {
  const circle = '/resonance/circle?membershipId=m-3&identityId=id-9&name=Dune';

  it('shows the membership, its levels, and opens its settings with the circle context', async () => {
    open(circle, <CircleResonanceScreen />);
    await screen.findByText('Skills');
    expect(screen.getByText('Dune')).toBeInTheDocument();
    expect(scopesLoaded()).toEqual([{ scopeKind: 'CircleMembership', scopeId: 'm-3' }]);
    fireEvent.click(screen.getByRole('button', { name: 'Fern' }));
    await waitFor(() =>
      expect(scopesLoaded()).toContainEqual({ scopeKind: 'Identity', scopeId: 'id-9' }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Circle resonance settings' }));
    expect(screen.getByTestId('address')).toHaveTextContent(
      '/resonance/settings?scopeKind=Identity&scopeId=id-9&membershipId=m-3&identityId=id-9&name=Dune',
    );
  });

  it.each([
    ['Member', { scopeKind: 'Member', scopeId: 'p-1' }],
    ['Identity', { scopeKind: 'Identity', scopeId: 'id-9' }],
  ])('starts at the level the address names: %s', async (scopeKind, scope) => {
    open(`${circle}&scopeKind=${scopeKind}`, <CircleResonanceScreen />);
    await screen.findByText('Skills');
    expect(scopesLoaded()).toEqual([scope]);
  });

  it('titles the settings of a membership by its circle, with the trigger for the membership', async () => {
    open(
      '/resonance/settings?scopeKind=CircleMembership&scopeId=m-3&membershipId=m-3&name=Dune',
      <ResonanceSettingsScreen />,
    );
    await screen.findByText('Resonance trigger');
    expect(screen.getByRole('heading', { name: 'Circle resonance settings' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: /^Resonance trigger/ }));
    expect(screen.getByRole('radio', { name: 'Same as this identity' })).toBeChecked();
  });
});

describe('an external engine not set up', () => {
  function external(setupUrl: string) {
    api.fetchResonanceSettings.mockResolvedValue(
      settingsWith({
        engines: [engine({ key: 'Stars', isSetUp: false, inputs: ['email'], setupUrl })],
      }),
    );
    open('/resonance/external?key=Stars', <ExternalEngineScreen engineKey="Stars" />);
  }

  it('opens its https address in the system browser', async () => {
    external('https://stars.example.org/join');
    fireEvent.click(await screen.findByRole('button', { name: 'Set up' }));
    expect(shell.openInBrowser).toHaveBeenCalledWith('https://stars.example.org/join');
    expect(screen.getByRole('heading', { name: 'Stars' })).toBeInTheDocument();
  });

  it.each(['http://example.com/', 'javascript:alert(1)', 'not an address'])(
    'offers no link to %s',
    async (setupUrl) => {
      external(setupUrl);
      await screen.findByText('verify your email first');
      expect(screen.queryByRole('button', { name: 'Set up' })).toBeNull();
    },
  );
});

describe('EngineEntry', () => {
  const entry = (
    <EngineEntry
      engineKey="Skills"
      browse={(scope) => <p>browsing {scope.scopeKind}</p>}
      setup={() => <p>set it up</p>}
    >
      {({ scope, engine }) => <p>{`${engine.key} for ${scope.scopeKind}`}</p>}
    </EngineEntry>
  );

  it('browses under "everything" until a level is chosen, for the scope it shows', async () => {
    open('/resonance/skills?scopeKind=Identity&scopeId=id-9', entry);
    await screen.findByText('Skills for Identity');
    fireEvent.click(screen.getByRole('button', { name: 'everything' }));
    expect(screen.getByText('browsing Identity')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Fern/ })).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(screen.getByRole('button', { name: 'defaults' }));
    expect(await screen.findByText('Skills for Member')).toBeInTheDocument();
  });

  it.each([
    [{ isSetUp: false }, 'set it up'],
    [{ isImplemented: false }, 'Not available yet'],
  ])('shows %j as %s', async (fields, text) => {
    api.fetchResonanceSettings.mockResolvedValue(
      settingsWith({ engines: [engine({ key: 'Skills', ...fields })] }),
    );
    open('/resonance/skills', entry);
    expect(await screen.findByText(text)).toBeInTheDocument();
  });

  it('says an engine the service does not list is not available', async () => {
    api.fetchResonanceSettings.mockResolvedValue(settingsWith({ engines: [] }));
    open('/resonance/skills', entry);
    expect(await screen.findByText('Not available yet')).toBeInTheDocument();
    expect(screen.queryByText(/Skills for/)).toBeNull();
  });
});
