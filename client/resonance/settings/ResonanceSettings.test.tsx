import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { Scope } from '../terms/scope';
import { FacetRow } from './FacetRow';
import type { EngineSettings } from './records';
import { ResonanceSettings, type SettingsView } from './ResonanceSettings';
import { engine, settingsWith } from './testing';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

const api = vi.hoisted(() => ({
  fetchResonanceSettings: vi.fn(),
  saveResonanceSettings: vi.fn(),
}));
vi.mock('./api', () => api);

const member: Scope = { scopeKind: 'Member', scopeId: 'p-1' };
const identity: Scope = { scopeKind: 'Identity', scopeId: 'id-7' };

function show(scope: Scope, view: SettingsView, fields: Record<string, unknown>) {
  const record = settingsWith(fields);
  api.fetchResonanceSettings.mockResolvedValue(record);
  api.saveResonanceSettings.mockResolvedValue(record);
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <ResonanceSettings scope={scope} view={view} />
      </MemoryRouter>
    </I18nProvider>,
  );
}

const head = (name: string | RegExp) => screen.findByRole('button', { name });
const savedChange = () => api.saveResonanceSettings.mock.calls[0]![2];

beforeEach(() => vi.clearAllMocks());

describe('EngineSettingRow in the settings view', () => {
  const inheriting = engine({ key: 'Skills', state: 'inherit', on: true, notifyLevel: 'Quietly' });

  it('sends the explicit state with a notify change of an inheriting engine', async () => {
    show(identity, 'settings', { engines: [inheriting] });
    fireEvent.click(await head(/^Skills/));
    const notify = screen.getByRole('radiogroup', { name: 'Notifications' });
    expect(within(notify).getByRole('radio', { name: 'Same as account' })).toBeChecked();
    fireEvent.click(within(notify).getByRole('radio', { name: 'System' }));
    await waitFor(() => expect(api.saveResonanceSettings).toHaveBeenCalled());
    expect(savedChange()).toEqual({
      engines: [{ key: 'Skills', state: 'on', notifyLevel: 'Immediately' }],
    });
  });

  it('shows an inheriting engine of the account defaults as on or off, with no inherit choice', async () => {
    show(member, 'settings', { engines: [{ ...inheriting, on: false }] });
    fireEvent.click(await head(/^Skills/));
    const state = screen.getByRole('radiogroup', { name: 'Skills' });
    expect(
      within(state)
        .getAllByRole('radio')
        .map((r) => r.textContent),
    ).toEqual(['On', 'Off']);
    expect(within(state).getByRole('radio', { name: 'Off' })).toBeChecked();
    expect(screen.queryByText('Same as account')).toBeNull();
    // Pressing what is chosen saves nothing.
    fireEvent.click(within(state).getByRole('radio', { name: 'Off' }));
    fireEvent.click(within(state).getByRole('radio', { name: 'On' }));
    await waitFor(() => expect(api.saveResonanceSettings).toHaveBeenCalledTimes(1));
    expect(savedChange()).toEqual({ engines: [{ key: 'Skills', state: 'on' }] });
  });
});

describe('the open resonances row', () => {
  it.each([
    ['main', 150, '99'],
    ['all', 3, '3'],
    ['main', 0, null],
    ['settings', 150, null],
  ] as const)('in the %s view with %i open shows %s', async (view, openCount, badge) => {
    show(identity, view, { openCount, engines: [engine({ key: 'Skills' })] });
    await screen.findByText('Skills');
    const row = screen.queryByRole('button', { name: /Open resonances/ });
    if (badge === null) expect(row).toBeNull();
    else expect(row).toHaveTextContent(`Open resonances${badge}`);
  });
});

describe('the main view', () => {
  it('folds the birth-chart engines into one row and offers the trigger only elsewhere', async () => {
    const chart = { group: 'birthChart', inputs: ['birthChart'] };
    show(identity, 'main', {
      interestCount: 2,
      engines: [
        engine({ key: 'Interests', on: true }),
        engine({ key: 'Astrology', ...chart }),
        engine({ key: 'Music', isImplemented: false }),
      ],
    });
    await screen.findByText('Interests');
    const rows = screen.getAllByRole('button').map((button) => button.textContent);
    expect(rows).toEqual([
      'Interests2 · edit',
      'From your birth chart1 engine',
      'MusicNot available yet',
    ]);
    expect(screen.queryByText('Resonance trigger')).toBeNull();
  });
});

describe('FacetRow', () => {
  const facetEngine = (fields: Partial<EngineSettings>) =>
    engine({ key: 'Deep', facets: ['Friendship', 'Work'], facetsOn: null, ...fields });

  function facets(fields: Partial<EngineSettings>, inherit: string | null = null) {
    const onFacets = vi.fn();
    render(
      <I18nProvider deviceTags={['en']}>
        <FacetRow
          engine={facetEngine(fields)}
          inherit={inherit}
          busy={false}
          error={null}
          onFacets={onFacets}
        />
      </I18nProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: /^Ask about/ }));
    return onFacets;
  }

  const tick = (name: string) => fireEvent.click(screen.getByRole('checkbox', { name }));

  it('counts the first facet as on with no choice recorded, and unticking it saves none', () => {
    const onFacets = facets({ facetsOwn: [] });
    expect(screen.getByRole('button', { name: /^Ask about/ })).toHaveTextContent('Friendship');
    tick('Friendship');
    expect(onFacets).toHaveBeenLastCalledWith('');
  });

  it.each([
    [['Work'], 'Friendship', 'Friendship,Work'],
    [['Friendship', 'Work'], 'Friendship', 'Work'],
  ])('keeps the engine order: %j toggling %s saves %s', (facetsOn, facet, saved) => {
    const onFacets = facets({ facetsOn, facetsOwn: facetsOn });
    tick(facet);
    expect(onFacets).toHaveBeenLastCalledWith(saved);
  });

  it.each([
    [[], 'Nothing'],
    [['Work', 'Friendship'], 'Everything'],
  ])('reads %j as %s', (facetsOn, text) => {
    facets({ facetsOn, facetsOwn: facetsOn });
    expect(screen.getByRole('button', { name: /^Ask about/ })).toHaveTextContent(text);
  });

  it('ends inheriting with the facets now on, and inherits again', () => {
    const onFacets = facets({ facetsOn: ['Work'], facetsOwn: null }, 'app.resonance.inherit');
    expect(screen.queryByRole('checkbox', { name: 'Work' })).toBeNull();
    tick('Same as account');
    expect(onFacets).toHaveBeenLastCalledWith('Work');
  });

  it('inherits again from its own choice', () => {
    const onFacets = facets({ facetsOn: ['Work'], facetsOwn: ['Work'] }, 'app.resonance.inherit');
    expect(screen.getByRole('checkbox', { name: 'Work' })).toBeChecked();
    tick('Same as account');
    expect(onFacets).toHaveBeenLastCalledWith('Inherit');
  });

  it('is hidden for an engine without facets', () => {
    render(
      <I18nProvider deviceTags={['en']}>
        <FacetRow
          engine={facetEngine({ facets: [] })}
          inherit={null}
          busy={false}
          error={null}
          onFacets={vi.fn()}
        />
      </I18nProvider>,
    );
    expect(screen.queryByText('Ask about')).toBeNull();
  });
});
