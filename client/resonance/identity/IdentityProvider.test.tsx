import { act, render } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { IDENTITY_STATE_KEY } from './identityStore';
import { IdentityProvider, useIdentity, type IdentityValue } from './IdentityProvider';

const auth = vi.hoisted(() => ({
  value: {
    status: 'signedIn',
    nickname: 'Wren',
    token: 'tok' as string | null,
    playerId: 'p1',
    signOut: vi.fn(async () => undefined),
  },
}));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => auth.value }));

interface Pending {
  method: string;
  path: string;
  body: unknown;
  resolve: (status: number, body?: unknown) => void;
}

let calls: Pending[];

function answer(status: number, body?: unknown) {
  return new Response(body === undefined ? '' : JSON.stringify(body), { status });
}

// Every call waits until the test answers it, so the order of answers is the test's to choose.
beforeEach(() => {
  localStorage.clear();
  calls = [];
  auth.value.token = 'tok';
  auth.value.signOut.mockClear();
  vi.stubGlobal(
    'fetch',
    vi.fn(
      (url: string, init: RequestInit) =>
        new Promise<Response>((resolve) => {
          calls.push({
            method: init.method ?? 'GET',
            path: new URL(url).pathname,
            body: typeof init.body === 'string' ? JSON.parse(init.body) : init.body,
            resolve: (status, body) => resolve(answer(status, body)),
          });
        }),
    ),
  );
});
afterEach(() => vi.unstubAllGlobals());

function take(method: string, path: string): Pending {
  const index = calls.findIndex((c) => c.method === method && c.path === path);
  if (index < 0)
    throw new Error(`no ${method} ${path} among ${calls.map((c) => c.path).join(', ')}`);
  return calls.splice(index, 1)[0]!;
}

async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
}

const service = (id: string, nickname: string, isDefault = false) => ({ id, nickname, isDefault });

async function mount(reload = vi.fn()) {
  const seen: { value: IdentityValue | null } = { value: null };
  function Probe() {
    seen.value = useIdentity();
    return null;
  }
  render(
    <I18nProvider deviceTags={['en']}>
      <IdentityProvider reload={reload}>
        <Probe />
      </IdentityProvider>
    </I18nProvider>,
  );
  await settle();
  return { identity: () => seen.value!, reload };
}

async function mountSynced(list: object[]) {
  const mounted = await mount();
  take('GET', '/api/mobile/status').resolve(500);
  take('GET', '/api/mobile/identities').resolve(200, list);
  await settle();
  return mounted;
}

describe('IdentityProvider', () => {
  it('starts with a local identity from the nickname and keeps it while the service has none', async () => {
    const { identity } = await mount();
    expect(identity().ready).toBe(true);
    expect(identity().identities).toHaveLength(1);
    expect(identity().selected).toMatchObject({ name: 'Wren', isDefault: true });
    expect(identity().selected!.id).toMatch(/^local-[0-9a-z]{8}$/);
    take('GET', '/api/mobile/identities').resolve(200, []);
    await settle();
    expect(identity().selected!.id).toMatch(/^local-/);
  });

  it('survives a stored list with null and malformed elements', async () => {
    localStorage.setItem(
      IDENTITY_STATE_KEY,
      JSON.stringify({
        identities: [null, { id: 'a', name: 'Ann' }, { nope: 1 }],
        selectedId: 'a',
      }),
    );
    const { identity } = await mount();
    expect(identity().identities.map((i) => i.name)).toEqual(['Ann']);
  });

  it('keeps a rename whose answer arrives after a sync', async () => {
    const { identity } = await mountSynced([service('a', 'Ann', true)]);
    let renamed!: Promise<void>;
    act(() => {
      renamed = identity().renameIdentity('a', ' Anna ');
      void identity().syncIdentities();
    });
    await settle();
    const rename = take('PATCH', '/api/mobile/identities/a');
    expect(rename.body).toEqual({ nickname: 'Anna' });
    take('GET', '/api/mobile/identities').resolve(200, [
      service('a', 'Ann', true),
      service('b', 'Bo'),
    ]);
    await settle();
    rename.resolve(200, { nickname: 'Anna' });
    await act(async () => renamed);
    expect(identity().identities.map((i) => i.name)).toEqual(['Anna', 'Bo']);
  });

  it('keeps an identity added while a sync was out', async () => {
    const { identity } = await mountSynced([service('a', 'Ann', true)]);
    let added!: Promise<void>;
    act(() => {
      void identity().syncIdentities();
      added = identity().addIdentity('Night Owl');
    });
    await settle();
    take('POST', '/api/mobile/identities').resolve(200, service('n', 'Night Owl'));
    await act(async () => added);
    take('GET', '/api/mobile/identities').resolve(200, [service('a', 'Ann', true)]);
    await settle();
    expect(identity().identities.map((i) => i.id)).toEqual(['a', 'n']);
    expect(identity().selected!.id).toBe('n');
  });

  it('refuses a picture for a local identity without calling the service', async () => {
    const { identity } = await mount();
    const localId = identity().selected!.id;
    await expect(identity().setIdentityImage(localId, new Blob(['x']))).rejects.toThrow(
      'This identity has not synced yet. Try again in a moment.',
    );
    expect(calls.some((c) => c.path.includes('/image'))).toBe(false);
  });

  it('fails changes without a token with the fixed messages', async () => {
    auth.value.token = null;
    const { identity } = await mount();
    await expect(identity().addIdentity('Someone')).rejects.toThrow(
      'Sign in again to add an identity.',
    );
    await expect(identity().renameIdentity('a', 'Other')).rejects.toThrow(
      'Sign in again to change this.',
    );
    await expect(identity().setIdentityImage('a', new Blob(['x']))).rejects.toThrow(
      'Sign in again to change your picture.',
    );
  });

  it('finishes logging out after 4 seconds when the service does not answer', async () => {
    const { identity, reload } = await mountSynced([service('a', 'Ann', true)]);
    vi.useFakeTimers();
    try {
      let done = false;
      act(() => {
        void identity()
          .logOut()
          .then(() => (done = true));
      });
      await act(async () => {
        await vi.advanceTimersByTimeAsync(3900);
      });
      expect(take('POST', '/api/mobile/account/sign-out').body).toMatchObject({
        deviceId: expect.any(String),
      });
      expect(done).toBe(false);
      await act(async () => {
        await vi.advanceTimersByTimeAsync(200);
      });
      expect(done).toBe(true);
      expect(auth.value.signOut).toHaveBeenCalledOnce();
      expect(reload).toHaveBeenCalledOnce();
      expect(identity().identities).toEqual([]);
      expect(localStorage.getItem(IDENTITY_STATE_KEY)).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});
