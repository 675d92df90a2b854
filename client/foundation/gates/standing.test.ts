import { reasonLabel } from './reasons';
import { createStandingTracker, type StandingStorage } from './standing';

const BAN = { id: 'b1', reason: 'Harassment', bannedUtc: '2027-01-02T10:00:00', permanent: false };

function memoryStorage(initial: string | null = null): StandingStorage & { text: string | null } {
  return {
    text: initial,
    read() {
      return this.text;
    },
    write(text) {
      this.text = text;
    },
  };
}

describe('noteRefusal', () => {
  it.each([
    [
      '401 account_not_found',
      401,
      'account_not_found',
      { supportEmail: 'help@x.y' },
      { kind: 'gone', supportEmail: 'help@x.y' },
    ],
    [
      '401 account_not_found without an address',
      401,
      'account_not_found',
      { supportEmail: 7 },
      { kind: 'gone', supportEmail: null },
    ],
    [
      '403 account_suspended with a valid ban',
      403,
      'account_suspended',
      { ban: BAN },
      { kind: 'suspended', supportEmail: null, ban: { ...BAN, appealable: false } },
    ],
    [
      '403 account_suspended with an end that is no instant',
      403,
      'account_suspended',
      { ban: { ...BAN, endsUtc: 'soon' } },
      { kind: 'suspended', supportEmail: null, ban: { ...BAN, appealable: false } },
    ],
    ['403 account_suspended without a ban', 403, 'account_suspended', {}, null],
    [
      '403 account_suspended with a ban lacking bannedUtc',
      403,
      'account_suspended',
      { ban: { ...BAN, bannedUtc: undefined } },
      null,
    ],
    [
      '403 account_suspended with a text permanent flag',
      403,
      'account_suspended',
      { ban: { ...BAN, permanent: 'no' } },
      null,
    ],
    ['401 with another code', 401, 'unauthorized', {}, null],
    ['403 account_not_found', 403, 'account_not_found', {}, null],
  ] as const)('%s', (_name, status, code, details, expected) => {
    const tracker = createStandingTracker(memoryStorage());
    tracker.noteRefusal(status, code, details as Record<string, unknown>, 'token-1');
    expect(tracker.current()).toEqual(expected);
  });

  it('does not raise "gone" for the token of an account its member just deleted', () => {
    const tracker = createStandingTracker(memoryStorage());
    tracker.noteRefusal(401, 'account_not_found', {}, 'old');
    tracker.noteDeletedByMember('old');
    expect(tracker.current()).toBeNull();
    tracker.noteRefusal(401, 'account_not_found', {}, 'old');
    expect(tracker.current()).toBeNull();
    tracker.noteRefusal(401, 'account_not_found', {}, 'other');
    expect(tracker.current()?.kind).toBe('gone');
  });
});

describe('the kept standing', () => {
  it('stores every change and removes the key when lifted', () => {
    const storage = memoryStorage();
    const tracker = createStandingTracker(storage);
    tracker.noteRefusal(403, 'account_suspended', { ban: BAN, supportEmail: 's@x.y' }, 't');
    expect(JSON.parse(storage.text!)).toMatchObject({ kind: 'suspended', supportEmail: 's@x.y' });
    tracker.noteAccepted();
    expect(storage.text).toBeNull();
  });

  it('replaces the ban only while suspended, and keeps the support address when gone', () => {
    const tracker = createStandingTracker(memoryStorage());
    tracker.noteBan(BAN);
    expect(tracker.current()).toBeNull();
    tracker.noteRefusal(403, 'account_suspended', { ban: BAN, supportEmail: 's@x.y' }, 't');
    const appeal = { filedUtc: '2027-01-03T00:00:00Z', text: 'Not me' };
    tracker.noteBan({ ...BAN, appealable: true, appeal });
    expect(tracker.current()).toMatchObject({ ban: { appeal } });
    tracker.noteGone();
    expect(tracker.current()).toEqual({ kind: 'gone', supportEmail: 's@x.y' });
  });

  it('survives a storage that throws', () => {
    const tracker = createStandingTracker({
      read: () => {
        throw new Error('denied');
      },
      write: () => {
        throw new Error('full');
      },
    });
    tracker.hydrateStanding();
    tracker.noteGone();
    expect(tracker.current()?.kind).toBe('gone');
  });

  it.each([
    ['a valid suspension', { kind: 'suspended', supportEmail: null, ban: BAN }, 'suspended'],
    [
      'a suspension whose ban lacks bannedUtc',
      { kind: 'suspended', ban: { ...BAN, bannedUtc: 1 } },
      null,
    ],
    ['an unknown kind', { kind: 'warned' }, null],
  ])('hydrates %s', (_name, stored, kind) => {
    const tracker = createStandingTracker(memoryStorage(JSON.stringify(stored)));
    tracker.hydrateStanding();
    expect(tracker.current()?.kind ?? null).toBe(kind);
  });

  it('never lets the stored copy overwrite what the service said since the start', () => {
    const stored = JSON.stringify({ kind: 'gone', supportEmail: null });
    const suspendedFirst = createStandingTracker(memoryStorage(stored));
    suspendedFirst.noteRefusal(403, 'account_suspended', { ban: BAN }, 't');
    suspendedFirst.hydrateStanding();
    expect(suspendedFirst.current()?.kind).toBe('suspended');

    const acceptedFirst = createStandingTracker(memoryStorage(stored));
    acceptedFirst.noteAccepted();
    acceptedFirst.hydrateStanding();
    expect(acceptedFirst.current()).toBeNull();
  });

  it('hydrates once per run', () => {
    const storage = memoryStorage(JSON.stringify({ kind: 'gone', supportEmail: null }));
    const tracker = createStandingTracker(storage);
    tracker.hydrateStanding();
    tracker.clearStanding();
    storage.text = JSON.stringify({ kind: 'gone', supportEmail: null });
    tracker.hydrateStanding();
    expect(tracker.current()).toBeNull();
  });
});

describe('reasonLabel', () => {
  const t = (key: string) => key;
  it.each([
    ['HateSpeech', 'app.moderation.reasons.hateSpeech'],
    ['selfHarmRisk', 'app.moderation.reasons.selfHarmRisk'],
    ['Doxxing', 'app.moderation.reasons.other'],
    ['', 'app.moderation.reasons.other'],
  ])('%s', (reason, key) => {
    expect(reasonLabel(reason, t)).toBe(key);
  });
});
