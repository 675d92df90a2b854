import { act, fireEvent, screen } from '@testing-library/react';
import { held, openScreen } from '../connections/testing';
import type { Identity } from '../resonance/identity/identityRecord';
import { NearbyScreen } from './NearbyScreen';
import { NearbySettingsScreen } from './NearbySettingsScreen';
import type { PresenceValue } from './PresenceProvider';

const fern = { id: 'id-9', name: 'Fern', proximityEnabled: false } as Identity;
const reed = { id: 'id-10', name: 'Reed', proximityEnabled: true } as Identity;
const identity = vi.hoisted(() => ({ selected: null as Identity | null }));
vi.mock('../resonance/identity/IdentityProvider', () => ({ useIdentity: () => identity }));
const store = vi.hoisted(() => ({ value: null as unknown }));
vi.mock('./PresenceProvider', () => ({ usePresence: () => store.value }));

function presence(fields: Partial<PresenceValue> = {}): PresenceValue {
  const value: PresenceValue = {
    enabledIdentity: null,
    permission: 'foreground',
    collecting: false,
    lastReport: null,
    nearby: [],
    nearbyActive: false,
    refreshing: false,
    error: null,
    enable: vi.fn(async () => true),
    disable: vi.fn(async () => {}),
    reportNow: vi.fn(async () => {}),
    refreshNearby: vi.fn(async () => {}),
    ...fields,
  };
  store.value = value;
  return value;
}

beforeEach(() => {
  identity.selected = fern;
});

describe('around you', () => {
  it('leads to its settings through the gear', () => {
    openScreen(<NearbyScreen />, '/nearby');
    fireEvent.click(screen.getByRole('button', { name: 'Around you settings' }));
    expect(screen.getByTestId('address')).toHaveTextContent('/nearby/settings');
  });
});

describe('the findable-nearby switch', () => {
  const findable = () => screen.getByRole('switch', { name: 'Findable nearby' });

  it('switches on for the selected identity, moving at once and taking no second press meanwhile', async () => {
    const switching = held<boolean>();
    const value = presence({ enable: vi.fn(() => switching.promise) });
    openScreen(<NearbySettingsScreen />, '/nearby/settings');
    expect(findable()).not.toBeChecked();
    expect(screen.getByText('Off. Nothing is collected while it is off.')).toBeInTheDocument();

    fireEvent.click(findable());
    expect(value.enable).toHaveBeenCalledWith('id-9');
    expect(findable()).toBeChecked();
    expect(findable()).toHaveAttribute('aria-busy', 'true');
    fireEvent.click(findable());
    expect(value.enable).toHaveBeenCalledTimes(1);
    expect(value.disable).not.toHaveBeenCalled();
    expect(screen.queryByTestId('spinner')).toBeNull();

    // Refused: the store stays off, and so does the switch.
    await act(async () => switching.resolve(false));
    expect(findable()).not.toBeChecked();
    expect(findable()).toHaveAttribute('aria-busy', 'false');
  });

  it('switches off the identity that has presence on, even when another is selected', async () => {
    const value = presence({ enabledIdentity: reed });
    openScreen(<NearbySettingsScreen />, '/nearby/settings');
    expect(findable()).toBeChecked();
    expect(screen.getByText(/^On, as Reed\. /)).toBeInTheDocument();
    await act(async () => fireEvent.click(findable()));
    expect(value.disable).toHaveBeenCalledWith('id-10');
  });

  it('cannot be used without a selected identity', () => {
    identity.selected = null;
    presence();
    openScreen(<NearbySettingsScreen />, '/nearby/settings');
    expect(findable()).toBeDisabled();
  });

  it('asks for location again from the needs-permission line', async () => {
    const value = presence({ enabledIdentity: reed, permission: 'undetermined' });
    openScreen(<NearbySettingsScreen />, '/nearby/settings');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Allow location' })));
    expect(value.enable).toHaveBeenCalledWith('id-10');
  });

  it.each([
    ['app.presence.noFix', /^Your phone could not find where you are\./],
    ['errors.generic', /^Something went wrong/],
    ['The service is resting.', /^The service is resting\.$/],
  ])('shows the error %s as %s', (error, shown) => {
    presence({ enabledIdentity: reed, error });
    openScreen(<NearbySettingsScreen />, '/nearby/settings');
    expect(screen.getByRole('alert')).toHaveTextContent(shown);
  });
});
