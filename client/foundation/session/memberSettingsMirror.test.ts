import { StorageKeys } from './storageKeys';
import {
  changedMirror,
  planAtStart,
  readMirror,
  readServiceSettings,
  type SettingsMirror,
} from './memberSettingsMirror';

afterEach(() => localStorage.clear());

const mirror = (updatedAt: number, chosen: SettingsMirror['chosen']): SettingsMirror => ({
  playerId: 'p-1',
  settings: { mirrorLocalVideo: false, openWithWelcomeScreen: true },
  chosen,
  updatedAt,
});

const service = (updatedAt: number | null) => ({
  settings: { mirrorLocalVideo: true, openWithWelcomeScreen: false },
  updatedAt,
});

describe('reconciling the mirror at a signed-in start', () => {
  it.each([
    [
      'an offline change, service copy older',
      mirror(2000, ['mirrorLocalVideo']),
      service(1000),
      'send',
    ],
    [
      'an offline change, service copy as new',
      mirror(2000, ['mirrorLocalVideo']),
      service(2000),
      'take',
    ],
    [
      'an offline change, service copy newer',
      mirror(2000, ['mirrorLocalVideo']),
      service(3000),
      'take',
    ],
    [
      'an offline change, service copy without a time',
      mirror(2000, ['mirrorLocalVideo']),
      service(null),
      'send',
    ],
    ['no mirror, service copy with a time', null, service(1000), 'take'],
    ['no mirror, service copy without a time', null, service(null), 'show'],
    ['a confirmed mirror newer than the service copy', mirror(2000, []), service(1000), 'show'],
  ])('%s → %s', (_case, local, remote, kind) => {
    expect(planAtStart(local, remote).kind).toBe(kind);
  });

  it('sends exactly the fields changed here, with their mirrored values', () => {
    expect(planAtStart(mirror(2000, ['mirrorLocalVideo']), service(1000))).toEqual({
      kind: 'send',
      change: { mirrorLocalVideo: false },
    });
  });
});

describe('the stored mirror', () => {
  it.each([
    ['without a player id', { ...mirror(1, []), playerId: '' }],
    ['without a finite time', { ...mirror(1, []), updatedAt: 'soon' }],
    [
      'with a setting that is not a boolean',
      { ...mirror(1, []), settings: { mirrorLocalVideo: 'yes', openWithWelcomeScreen: true } },
    ],
  ])('counts as absent %s', (_case, value) => {
    localStorage.setItem(StorageKeys.memberSettings, JSON.stringify(value));
    expect(readMirror()).toBeNull();
  });

  it('keeps the chosen fields in their fixed order', () => {
    const first = changedMirror(
      'p-1',
      service(null).settings,
      null,
      'openWithWelcomeScreen',
      true,
      5,
    );
    const second = changedMirror('p-1', first.settings, first, 'mirrorLocalVideo', false, 6);
    expect(second).toEqual({
      playerId: 'p-1',
      settings: { mirrorLocalVideo: false, openWithWelcomeScreen: true },
      chosen: ['mirrorLocalVideo', 'openWithWelcomeScreen'],
      updatedAt: 6,
    });
  });
});

describe("the service's answer", () => {
  it('takes defaults for missing values and reads a time without a zone as UTC', () => {
    expect(
      readServiceSettings({ mirrorLocalVideo: 'no', updatedUtc: '2026-03-01T10:00:00' }),
    ).toEqual({
      settings: { mirrorLocalVideo: true, openWithWelcomeScreen: true },
      updatedAt: Date.UTC(2026, 2, 1, 10),
    });
    expect(readServiceSettings({ updatedUtc: 'whenever' }).updatedAt).toBeNull();
    expect(readServiceSettings(undefined).updatedAt).toBeNull();
  });
});
