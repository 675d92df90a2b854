// What the presence store holds, apart from the switching itself.
import type { Identity } from '../resonance/identity/identityRecord';
import type { NearbyPerson, PresenceReport } from './records';

// "foreground": position only while the client is open; "always": also in the background.
export type LocationPermission =
  'undetermined' | 'denied' | 'unsupported' | 'foreground' | 'always';

export const NO_POSITION_ERROR = 'app.presence.noFix';

export interface PresenceState {
  enabledIdentity: Identity | null; // the first identity with presence on
  permission: LocationPermission;
  collecting: boolean; // background collection runs (never on the desktop)
  lastReport: PresenceReport | null;
  nearby: NearbyPerson[];
  nearbyActive: boolean; // the service has a current position for the player
  refreshing: boolean;
  error: string | null; // a service sentence or a translation key; see presenceErrorText
}

export const isGranted = (permission: LocationPermission) =>
  permission === 'foreground' || permission === 'always';

export const presenceOn = (identities: readonly Identity[]) =>
  identities.find((identity) => identity.proximityEnabled) ?? null;
