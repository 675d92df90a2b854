import type { Identity } from '../resonance/identity/identityRecord';
import type { PresenceState } from './presenceState';
import { presenceErrorText, presenceSummary, switchLines } from './presenceSummary';
import type { NearbyPerson } from './records';

const reed = { id: 'i1', name: 'Reed', proximityEnabled: true } as Identity;
const person = (playerId: string): NearbyPerson => ({
  playerId,
  identity: null,
  connectionId: null,
  distanceBand: 'near',
});
const on = (fields: Partial<PresenceState>) => ({
  enabledIdentity: reed,
  permission: 'foreground' as const,
  nearbyActive: true,
  nearby: [],
  ...fields,
});

describe('presenceSummary', () => {
  it.each<[string, Partial<PresenceState>, unknown]>([
    [
      'off, whatever else is known',
      { enabledIdentity: null, permission: 'denied', nearby: [person('a')] },
      { key: 'app.presence.rungOff', tone: 'secondary' },
    ],
    ['denied', { permission: 'denied' }, { key: 'app.presence.denied', tone: 'accent' }],
    ['unsupported', { permission: 'unsupported' }, { key: 'app.presence.denied', tone: 'accent' }],
    [
      'not yet asked',
      { permission: 'undetermined', nearbyActive: false },
      { key: 'app.presence.needsPermission', tone: 'accent' },
    ],
    [
      'waiting for a first position',
      { nearbyActive: false, nearby: [person('a')] },
      { key: 'app.presence.rungOn', tone: 'hero' },
    ],
    ['nobody around', {}, { key: 'app.presence.nobodyAround', tone: 'hero' }],
    [
      'one person around',
      { nearby: [person('a')], permission: 'always' },
      { key: 'app.presence.someoneAround', tone: 'hero' },
    ],
    [
      'three people around',
      { nearby: [person('a'), person('b'), person('c')] },
      { key: 'app.presence.peopleAround', values: { count: 3 }, tone: 'hero' },
    ],
  ])('reads %s', (_, fields, line) => {
    expect(presenceSummary(on(fields))).toEqual(line);
  });
});

describe('switchLines', () => {
  it.each<[string, Partial<PresenceState>, string[]]>([
    ['off', { enabledIdentity: null }, ['app.presence.offNothingCollected']],
    [
      'off and refused',
      { enabledIdentity: null, permission: 'denied' },
      ['app.presence.offNothingCollected', 'app.presence.denied'],
    ],
    ['on while the app is open', {}, ['app.presence.onAs', 'app.presence.foregroundOnly']],
    ['on, always', { permission: 'always' }, ['app.presence.onAs']],
    ['on and refused', { permission: 'denied' }, ['app.presence.onAs', 'app.presence.denied']],
    [
      'on, not yet asked',
      { permission: 'undetermined' },
      ['app.presence.onAs', 'app.presence.needsPermission'],
    ],
  ])('reads %s', (_, fields, keys) => {
    expect(switchLines(on(fields)).map((line) => line.key)).toEqual(keys);
  });

  it('names the identity that has presence on, and marks refusals in the accent tone', () => {
    expect(switchLines(on({ permission: 'denied' }))).toEqual([
      { key: 'app.presence.onAs', values: { name: 'Reed' }, tone: 'secondary' },
      { key: 'app.presence.denied', tone: 'accent' },
    ]);
  });
});

describe('presenceErrorText', () => {
  const t = (key: string) => `«${key}»`;
  it.each([
    ['app.presence.noFix', '«app.presence.noFix»'],
    ['errors.network', '«errors.network»'],
    ['Presence is paused for maintenance.', 'Presence is paused for maintenance.'],
  ])('shows %s as %s', (error, shown) => {
    expect(presenceErrorText(error, t)).toBe(shown);
  });
});
