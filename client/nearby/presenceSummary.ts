// The status lines every screen shows for presence, as translation keys with their values and
// tones, so the Connect tab and the nearby settings read the same state the same way.
import type { TranslationParams, Translate } from '../foundation/i18n/translate';
import { NO_POSITION_ERROR, type PresenceState } from './presenceState';

export type PresenceTone = 'accent' | 'hero' | 'secondary';

export interface PresenceLine {
  key: string;
  values?: TranslationParams;
  tone: PresenceTone;
}

export const PRESENCE_TEXT = {
  off: 'app.presence.rungOff',
  denied: 'app.presence.denied',
  needsPermission: 'app.presence.needsPermission',
  waiting: 'app.presence.rungOn',
  nobody: 'app.presence.nobodyAround',
  someone: 'app.presence.someoneAround',
  people: 'app.presence.peopleAround', // {{count}}
  switchTitle: 'app.presence.switch',
  switchOn: 'app.presence.onAs', // {{name}}
  switchOff: 'app.presence.offNothingCollected',
  foregroundOnly: 'app.presence.foregroundOnly',
  allowLocation: 'app.presence.allowLocation',
  noFix: NO_POSITION_ERROR,
} as const;

type SummaryState = Pick<
  PresenceState,
  'enabledIdentity' | 'permission' | 'nearbyActive' | 'nearby'
>;
type SwitchState = Pick<PresenceState, 'enabledIdentity' | 'permission'>;

// A device without location reads like one where it is refused: nobody can find the member either way.
const refused = (permission: PresenceState['permission']) =>
  permission === 'denied' || permission === 'unsupported';

// The second line of the Connect tab's "Meet in real life" row.
export function presenceSummary(state: SummaryState): PresenceLine {
  const { enabledIdentity, permission, nearbyActive, nearby } = state;
  if (!enabledIdentity) return { key: PRESENCE_TEXT.off, tone: 'secondary' };
  if (refused(permission)) return { key: PRESENCE_TEXT.denied, tone: 'accent' };
  if (permission === 'undetermined') return { key: PRESENCE_TEXT.needsPermission, tone: 'accent' };
  if (!nearbyActive) return { key: PRESENCE_TEXT.waiting, tone: 'hero' };
  if (nearby.length === 0) return { key: PRESENCE_TEXT.nobody, tone: 'hero' };
  if (nearby.length === 1) return { key: PRESENCE_TEXT.someone, tone: 'hero' };
  return { key: PRESENCE_TEXT.people, values: { count: nearby.length }, tone: 'hero' };
}

// The lines under the "Findable nearby" switch: on as whom or off, then what the permission allows.
// "Allow location" goes with the needs-permission line; the screen draws it as a link.
export function switchLines(state: SwitchState): PresenceLine[] {
  const { enabledIdentity, permission } = state;
  const lines: PresenceLine[] = [
    enabledIdentity
      ? { key: PRESENCE_TEXT.switchOn, values: { name: enabledIdentity.name }, tone: 'secondary' }
      : { key: PRESENCE_TEXT.switchOff, tone: 'secondary' },
  ];
  if (refused(permission)) lines.push({ key: PRESENCE_TEXT.denied, tone: 'accent' });
  else if (enabledIdentity && permission === 'undetermined') {
    lines.push({ key: PRESENCE_TEXT.needsPermission, tone: 'accent' });
  } else if (enabledIdentity && permission === 'foreground') {
    lines.push({ key: PRESENCE_TEXT.foregroundOnly, tone: 'secondary' });
  }
  return lines;
}

// The store's error: our own keys are translated, a sentence from the service is shown as it came.
export function presenceErrorText(error: string, t: Translate): string {
  return error.startsWith('errors.') || error.startsWith('app.') ? t(error) : error;
}
