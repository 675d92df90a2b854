import { issueCredential as signCredential, makeSigner, type TestSigner } from '../codes/testing';
import type { IssuedCredential } from './api';
import { credentialKeeper, type CredentialFor, type StoredCredential } from './credentials';

const NOW = 1_900_000_000;
const DAY = 86_400;
const HOLDER: CredentialFor = { target: 'identity', identityId: 'i-1', circleId: null };

let service: TestSigner;
beforeAll(async () => {
  service = await makeSigner();
});

const DEVICE = `04${'1'.repeat(128)}`;

async function credential(daysLeft: number, name = 'Åsa', device = DEVICE) {
  const payload = { k: 'k', v: 1, t: 'identity', j: 'c', p: 'p1', i: 'i-1', n: name, d: device };
  return signCredential({ ...payload, ea: NOW + daysLeft * DAY }, service);
}

async function stored(daysLeft: number, name?: string, device?: string) {
  const text = await credential(daysLeft, name, device);
  return { ...HOLDER, id: 'old', credential: text, expiresAt: NOW + daysLeft * DAY, name: 'Åsa' };
}

function keeper(start: StoredCredential[], issue?: () => Promise<IssuedCredential>) {
  let list = start;
  const issued: string[] = [];
  const ensure = credentialKeeper({
    deviceKey: async () => ({ publicKeyHex: DEVICE }),
    issue:
      issue ??
      (async (holder, key) => {
        issued.push(`${holder.identityId}:${key}`);
        return { id: 'new', credential: await credential(30, 'Åsa Moss') };
      }),
    read: () => list,
    write: (next) => {
      list = next;
    },
    now: () => NOW,
  });
  return { ensure, issued, list: () => list };
}

describe('credential upkeep', () => {
  it.each([
    ['22 days left', 22, undefined, DEVICE, false],
    ['20 days left', 20, undefined, DEVICE, true],
    ['the same name', 60, 'Åsa', DEVICE, false],
    ['a new name', 60, 'Åsa Moss', DEVICE, true],
    ['another device key', 60, undefined, `04${'2'.repeat(128)}`, true],
  ])('with %s re-issues: %s', async (_case, days, name, device, renews) => {
    const { ensure, issued, list } = keeper([await stored(days, 'Åsa', device)]);
    await ensure(HOLDER, name);
    expect(issued).toEqual(renews ? [`i-1:${DEVICE}`] : []);
    expect(list().map((entry) => entry.id)).toEqual([renews ? 'new' : 'old']);
    if (renews) {
      expect(list()[0]).toMatchObject({ name: 'Åsa Moss', expiresAt: NOW + 30 * DAY });
    }
  });

  it('issues one when none is stored, keeping credentials of other holders', async () => {
    const other = { ...(await stored(60)), identityId: 'i-2', id: 'other' };
    const { ensure, list } = keeper([other]);
    await ensure(HOLDER);
    expect(list().map((entry) => [entry.id, entry.identityId])).toEqual([
      ['new', 'i-1'],
      ['other', 'i-2'],
    ]);
  });

  it('runs one issue per holder at a time', async () => {
    const { ensure, issued } = keeper([]);
    await Promise.all([ensure(HOLDER), ensure(HOLDER)]);
    expect(issued).toHaveLength(1);
  });

  it('stays silent and keeps the old credential when the issue fails', async () => {
    const old = await stored(5);
    const { ensure, list } = keeper([old], () => Promise.reject(new Error('offline')));
    await expect(ensure(HOLDER)).resolves.toBeUndefined();
    expect(list()).toEqual([old]);
  });
});
