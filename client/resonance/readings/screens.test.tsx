import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { Identity } from '../identity/identityRecord';
import { engine, settingsWith } from '../settings/testing';
import { BirthChartScreen } from './BirthChartScreen';
import { ChartScreen } from './ChartScreen';
import { clearReadingCache } from './readingCache';
import { normalizeReading } from './records';
import { englishTexts } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));
const fern = { id: 'id-9', name: 'Fern', imageUrl: null } as Identity;
vi.mock('../identity/IdentityProvider', () => ({
  useIdentity: () => ({ selected: fern, identities: [fern] }),
}));
const settingsApi = vi.hoisted(() => ({ fetchResonanceSettings: vi.fn() }));
vi.mock('../settings/api', () => settingsApi);
const readingApi = vi.hoisted(() => ({ fetchEngineReading: vi.fn() }));
vi.mock('./api', () => readingApi);
vi.mock('./readingTables', () => ({ useReadingTexts: () => englishTexts }));

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

function open(address: string) {
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path="/resonance/birth-chart" element={<BirthChartScreen />} />
          <Route path="/resonance/chart/:engine" element={<Chart />} />
          <Route path="*" element={null} />
        </Routes>
        <Address />
      </MemoryRouter>
    </I18nProvider>,
  );
}

function Chart() {
  const engineKey = useLocation().pathname.split('/').pop()!;
  return <ChartScreen engineKey={engineKey} />;
}

const birthChart = (key: string, fields = {}) =>
  engine({ key, group: 'birthChart', inputs: ['birthChart'], ...fields });
const withEngines = (...engines: ReturnType<typeof engine>[]) =>
  settingsApi.fetchResonanceSettings.mockResolvedValue(settingsWith({ engines }));

const ready = normalizeReading({
  state: 'ready',
  summary: { sun: 'sign:leo', moon: 'sign:leo' },
  layers: [
    {
      kind: 'today',
      items: [{ kind: 'ingress', args: { planet: 'planet:sun', sign: 'sign:leo' } }],
    },
  ],
});

beforeEach(() => {
  vi.clearAllMocks();
  clearReadingCache();
  withEngines(engine({ key: 'Skills' }), birthChart('Astrology'), birthChart('Jyotish'));
  readingApi.fetchEngineReading.mockResolvedValue(ready);
});

const address = () => screen.getByTestId('address').textContent;

describe('chart screen', () => {
  it('leads an engine without a chart back to the resonance tab', () => {
    open('/resonance/chart/Skills');
    expect(address()).toBe('/resonance');
    expect(readingApi.fetchEngineReading).not.toHaveBeenCalled();
  });

  it("shows a ready reading under the engine's summary, one line per value", async () => {
    open('/resonance/chart/Astrology');
    await screen.findByText('Sun enters Leo.');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Western Astrology');
    const caption = screen.getByText(/^Sun in Leo/);
    expect(caption.textContent).toBe('Sun in Leo\nMoon · Leo');
    fireEvent.click(screen.getByRole('button', { name: 'Help' }));
    expect(address()).toBe('/help/astrology');
  });

  it('has no summary while the birthplace is being located', async () => {
    readingApi.fetchEngineReading.mockResolvedValue(
      normalizeReading({ state: 'resolving', summary: { sun: 'sign:leo' } }),
    );
    open('/resonance/chart/Astrology');
    await screen.findByText(/still being located/);
    expect(screen.queryByText(/Sun in Leo/)).not.toBeInTheDocument();
  });

  it('asks for the birth data while the engine is not set up', async () => {
    withEngines(birthChart('Astrology', { isSetUp: false }));
    open('/resonance/chart/Astrology');
    await screen.findByText('add your birth time and place');
    fireEvent.click(
      screen.getByRole('button', { name: 'Add your birth time and place in your account' }),
    );
    expect(address()).toBe('/account');
  });
});

describe('birth-chart screen', () => {
  it('lists the birth-chart engines, each opening its chart in the same scope and circle', async () => {
    open('/resonance/birth-chart?membershipId=m-3&identityId=id-9&name=Dune');
    await screen.findByText('Indian Astrology');
    expect(screen.getByText('Dune')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('From your birth chart');
    expect(screen.queryByText('Skills')).not.toBeInTheDocument();
    fireEvent.click(screen.getByText('Indian Astrology'));
    expect(address()).toBe(
      '/resonance/chart/Jyotish?scopeKind=CircleMembership&scopeId=m-3&membershipId=m-3&identityId=id-9&name=Dune',
    );
  });

  it('keeps the account level the member chose', async () => {
    open('/resonance/birth-chart?scopeKind=Member&scopeId=p-1');
    fireEvent.click(await screen.findByText('Western Astrology'));
    expect(address()).toBe('/resonance/chart/Astrology?scopeKind=Member&scopeId=p-1');
  });

  it('asks for the birth data when the scope lists no birth-chart engine', async () => {
    withEngines(engine({ key: 'Skills' }));
    open('/resonance/birth-chart');
    await screen.findByText('add your birth time and place');
    expect(
      screen.getByRole('button', { name: 'Add your birth time and place in your account' }),
    ).toBeInTheDocument();
  });
});
