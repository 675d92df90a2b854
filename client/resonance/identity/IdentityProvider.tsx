import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import {
  cachedAccountStatus,
  forgetAccountStatus,
  freshAccountStatus,
  type AccountStatus,
} from './accountStatusSource';
import * as api from './api';
import {
  appendAndSelect,
  dropIdentity,
  patchIdentity,
  replaceList,
  selectKnown,
  type Change,
} from './identityChanges';
import {
  EMPTY_STATE,
  fromServer,
  isLocalIdentity,
  makeIdentity,
  needsCredentials,
  selectedIdentity,
  type Identity,
  type IdentityState,
  type ServiceIdentity,
} from './identityRecord';
import { clearIdentityState, loadIdentityState, saveIdentityState } from './identityStore';
import { logOutDevice } from './logOut';
import { secureAccount, type SecureResult } from './secureAccount';
import { useReachability } from './useReachability';

export interface IdentityValue {
  ready: boolean;
  identities: Identity[];
  selected: Identity | null;
  email: string | null;
  hasPassword: boolean;
  accountStatus: AccountStatus | null;
  needsSetup: boolean;
  needsFinishSetup: boolean;
  offline: boolean;
  refreshStatus(): Promise<void>;
  addIdentity(name: string): Promise<void>;
  selectIdentity(id: string): void;
  setProximity(id: string, enabled: boolean): Promise<void>;
  renameIdentity(id: string, name: string): Promise<void>;
  removeIdentity(id: string): Promise<void>;
  syncIdentities(): Promise<void>;
  setIdentityImage(id: string, picture: Blob | string, signal?: AbortSignal): Promise<void>;
  removeIdentityImage(id: string): Promise<void>;
  setCredentials(email: string, password: string): Promise<SecureResult>;
  logOut(options?: { accountDeleted?: boolean }): Promise<void>;
}

const IdentityContext = createContext<IdentityValue | null>(null);

export function useIdentity(): IdentityValue {
  const value = useContext(IdentityContext);
  if (!value) throw new Error('useIdentity must be used inside <IdentityProvider>');
  return value;
}

// For the few places that read identities where the provider may not be mounted (tests of other
// screens): null outside it.
export function useOptionalIdentity(): IdentityValue | null {
  return useContext(IdentityContext);
}

export function IdentityProvider({
  children,
  reload = () => window.location.reload(),
}: {
  children: ReactNode;
  reload?: () => void;
}) {
  const { t } = useTranslation();
  const { status, nickname, token, playerId, signOut } = useAuth();
  const [state, setState] = useState<IdentityState>(EMPTY_STATE);
  const [ready, setReady] = useState(false);
  const [accountStatus, setAccountStatus] = useState<AccountStatus | null>(null);
  const current = useRef(state);
  const session = useRef({ token, playerId });
  useEffect(() => {
    session.current = { token, playerId };
  }, [token, playerId]);

  // Changes made while a sync is out, replayed over its answer: the list the service sent was
  // read before they happened.
  const duringSync = useRef<{ running: number; changes: Change[] }>({ running: 0, changes: [] });

  const publish = useCallback((next: IdentityState) => {
    current.current = next;
    setState(next);
    void saveIdentityState(next);
  }, []);

  const apply = useCallback(
    (change: Change) => {
      if (duringSync.current.running > 0) duringSync.current.changes.push(change);
      publish(change(current.current));
    },
    [publish],
  );

  // The stored state, with a first local identity from the nickname on a fresh device.
  useEffect(() => {
    if (status === 'loading') return;
    let live = true;
    void loadIdentityState().then(async (loaded) => {
      let next = loaded;
      if (next.identities.length === 0 && nickname) {
        const local = makeIdentity(nickname);
        next = { ...next, identities: [local], selectedId: local.id };
        await saveIdentityState(next);
      }
      if (!live) return;
      current.current = next;
      setState(next);
      setReady(true);
    });
    return () => {
      live = false;
    };
  }, [status, nickname]);

  const requireToken = useCallback(
    (messageKey: string) => {
      const { token: now } = session.current;
      if (!now) throw new Error(t(messageKey));
      return now;
    },
    [t],
  );

  const syncIdentities = useCallback(async () => {
    const { token: now } = session.current;
    if (!now) return;
    const sync = duringSync.current;
    const seenBefore = sync.changes.length;
    sync.running += 1;
    let records: ServiceIdentity[];
    try {
      records = await api.fetchIdentities(now);
    } catch {
      records = [];
    } finally {
      sync.running -= 1;
    }
    const madeMeanwhile = sync.changes.slice(seenBefore);
    if (sync.running === 0) sync.changes = [];
    // An empty list keeps a local identity until the service knows one.
    if (records.length === 0 || session.current.token !== now) return;
    const listed = replaceList(records.map((record) => fromServer(record)))(current.current);
    publish(madeMeanwhile.reduce((state, change) => change(state), listed));
  }, [publish]);

  useEffect(() => {
    if (ready && token) void syncIdentities();
  }, [ready, token, syncIdentities]);

  const refreshStatus = useCallback(async () => {
    const { token: now, playerId: player } = session.current;
    if (!now) return;
    const fresh = await freshAccountStatus(now, player);
    if (fresh && session.current.token === now) setAccountStatus(fresh);
  }, []);

  // The device's copy shows at once for each session; the service's follows.
  const sessionKey = `${playerId ?? ''} ${token ?? ''}`;
  const [statusShownFor, setStatusShownFor] = useState<string | null>(null);
  if (statusShownFor !== sessionKey) {
    setStatusShownFor(sessionKey);
    setAccountStatus(cachedAccountStatus());
  }
  useEffect(() => {
    void refreshStatus();
  }, [sessionKey, refreshStatus]);

  const offline = useReachability(
    useCallback(() => {
      if (session.current.token) void refreshStatus();
    }, [refreshStatus]),
  );

  const value = useMemo<IdentityValue>(() => {
    const needsSetup = accountStatus ? accountStatus.isUnclaimed === true : needsCredentials(state);
    return {
      ready,
      identities: state.identities,
      selected: selectedIdentity(state),
      email: state.credentials.email,
      hasPassword: state.credentials.hasPassword,
      accountStatus,
      needsSetup,
      needsFinishSetup:
        accountStatus !== null &&
        accountStatus.isUnclaimed !== true &&
        accountStatus.hasFinishedSetup === false,
      offline,
      refreshStatus,
      syncIdentities,
      async addIdentity(name) {
        const now = requireToken('app.identity.errors.signInToAdd');
        apply(appendAndSelect(fromServer(await api.createIdentity(now, name.trim()))));
      },
      selectIdentity: (id) => apply(selectKnown(id)),
      async setProximity(id, enabled) {
        const now = requireToken('app.identity.errors.signInToChange');
        const answer = await api.updateIdentity(now, id, { proximityEnabled: enabled });
        apply(patchIdentity(id, { proximityEnabled: answer.proximityEnabled ?? enabled }));
      },
      async renameIdentity(id, name) {
        const now = requireToken('app.identity.errors.signInToChange');
        const answer = await api.updateIdentity(now, id, { nickname: name.trim() });
        apply(patchIdentity(id, { name: answer.nickname ?? name.trim() }));
      },
      async removeIdentity(id) {
        const now = requireToken('app.identity.errors.signInToChange');
        await api.deleteIdentity(now, id);
        apply(dropIdentity(id));
      },
      async setIdentityImage(id, picture, signal) {
        const now = requireToken('app.identity.errors.signInForPicture');
        if (isLocalIdentity({ id })) throw new Error(t('app.identity.errors.notSynced'));
        const answer = await api.uploadIdentityImage(now, id, picture, signal);
        apply(
          patchIdentity(id, {
            imageUrl: answer.imageUrl ?? null,
            ...(answer.nickname ? { name: answer.nickname } : {}),
          }),
        );
      },
      async removeIdentityImage(id) {
        const { token: now } = session.current;
        if (!now || isLocalIdentity({ id })) return;
        const imageUrl = await api.deleteIdentityImage(now, id);
        apply(patchIdentity(id, { imageUrl }));
      },
      async setCredentials(email, password) {
        const { result, secured } = await secureAccount(email, password, t);
        if (secured) {
          apply((latest) => ({
            ...latest,
            credentials: { email: email.trim(), hasPassword: password !== '' },
          }));
          void refreshStatus();
        }
        return result;
      },
      async logOut(options) {
        await logOutDevice({
          token: session.current.token,
          playerId: session.current.playerId,
          accountDeleted: options?.accountDeleted === true,
          clearLocalState: async () => {
            forgetAccountStatus();
            setAccountStatus(null);
            await clearIdentityState();
            current.current = EMPTY_STATE;
            setState(EMPTY_STATE);
          },
          signOut,
          reload,
        });
      },
    };
  }, [
    state,
    ready,
    accountStatus,
    offline,
    refreshStatus,
    syncIdentities,
    requireToken,
    apply,
    t,
    signOut,
    reload,
  ]);

  return <IdentityContext.Provider value={value}>{children}</IdentityContext.Provider>;
}
