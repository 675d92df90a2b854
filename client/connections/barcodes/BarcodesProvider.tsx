// Scanning and showing signed codes for the signed-in player: the queue of scans accepted on this
// device and their redemption, the service keys codes are checked against, and the credentials
// that let this device make offline codes. Mounted inside the connections and circles providers,
// whose lists a redemption changes.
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
import { useCircles } from '../../circles/CirclesProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { subscribeOffline, watchNetwork } from '../../foundation/transport';
import { useIdentity } from '../../resonance/identity/IdentityProvider';
import { isLocalIdentity } from '../../resonance/identity/identityRecord';
import { useConnections } from '../ConnectionsProvider';
import { getDeviceKey } from '../codes/deviceKey';
import type { CodeTarget, TrustKeys, Verified, VerifiedCode } from '../codes/formats';
import { mintOfflineBarcode, mintOfflineBeacon } from '../codes/mint';
import { verifyBarcode } from '../codes/verify';
import * as api from './api';
import { credentialKeeper, findCredential, type StoredCredential } from './credentials';
import { countQueued, entryFor, flushQueue, withAccepted, type QueueEntry } from './queue';
import {
  builtInKeys,
  loadCachedKeys,
  publishedKeys,
  saveCachedKeys,
  trustKeyTable,
} from './trustKeys';
import { usePlayerItems } from './usePlayerItems';

export interface BarcodesValue {
  ready: boolean; // no player, or the player's queue is loaded
  queue: QueueEntry[]; // newest first
  pending: number; // entries still "queued"
  syncing: boolean; // a flush runs
  trustKeys: TrustKeys;
  verify(text: string): Promise<Verified<VerifiedCode>>;
  accept(code: VerifiedCode, identityId: string): void;
  flush(): Promise<void>;
  dismiss(id: string): void; // only entries no longer "queued"
  canMintOffline(target: CodeTarget, identityId: string, circleId: string | null): boolean;
  mintOffline(target: CodeTarget, identityId: string, circleId: string | null): Promise<string>;
  mintBeaconOffline(identityId: string, circleId: string | null): Promise<string>;
  ensureCredential(
    target: CodeTarget,
    identityId: string,
    circleId: string | null,
    name?: string | null,
  ): Promise<void>;
}

const BarcodesContext = createContext<BarcodesValue | null>(null);

export function useBarcodes(): BarcodesValue {
  const value = useContext(BarcodesContext);
  if (!value) throw new Error('useBarcodes must be used inside BarcodesProvider');
  return value;
}

const nowSeconds = () => Math.floor(Date.now() / 1000);

function useTrustKeys(signedIn: boolean): TrustKeys {
  const [keys, setKeys] = useState<TrustKeys>(() => trustKeyTable(builtInKeys(), loadCachedKeys()));
  useEffect(() => {
    if (!signedIn) return;
    let live = true;
    api
      .fetchBarcodeKeys()
      .then((published) => {
        const fetched = publishedKeys(published);
        if (!live || Object.keys(fetched).length === 0) return;
        saveCachedKeys({ ...loadCachedKeys(), ...fetched });
        setKeys((table) => trustKeyTable(table, {}, fetched));
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [signedIn]);
  return keys;
}

export function BarcodesProvider({ children }: { children: ReactNode }) {
  const { token, playerId } = useAuth();
  const { identities } = useIdentity();
  const connections = useConnections();
  const circles = useCircles();
  const trustKeys = useTrustKeys(Boolean(token && playerId));
  const queue = usePlayerItems<QueueEntry>('barcode-queue', playerId);
  const credentials = usePlayerItems<StoredCredential>('barcode-credentials', playerId);
  const { read: readQueue, write: writeQueue } = queue;
  const { read: readCredentials, write: writeCredentials } = credentials;
  const [syncing, setSyncing] = useState(false);
  const flushing = useRef(false);

  // Read through a ref so a new list value does not make a new flush (and start one).
  const refreshAfter = useRef({ connections, circles });
  useEffect(() => {
    refreshAfter.current = { connections, circles };
  });

  const flush = useCallback(async () => {
    if (!token || !playerId || flushing.current || countQueued(readQueue()) === 0) return;
    flushing.current = true;
    setSyncing(true);
    try {
      await flushQueue({
        token,
        read: readQueue,
        write: (items) => writeQueue(playerId, items),
        redeem: { identity: api.redeemConnections, circle: api.redeemCircles },
        redeemed: (target) =>
          void (target === 'identity'
            ? refreshAfter.current.connections.refresh(true)
            : refreshAfter.current.circles.refresh(true)),
        now: () => new Date(),
      });
    } finally {
      flushing.current = false;
      setSyncing(false);
    }
  }, [token, playerId, readQueue, writeQueue]);

  const pending = countQueued(queue.items);
  useEffect(() => {
    if (pending > 0) void flush();
  }, [pending, flush]);

  // Scans accepted offline go out as soon as the service can be reached again.
  useEffect(() => {
    const retry = () => void flush();
    const stopNetwork = watchNetwork(retry);
    const stopOffline = subscribeOffline((offline) => {
      if (!offline) retry();
    });
    return () => {
      stopNetwork();
      stopOffline();
    };
  }, [flush]);

  const accept = useCallback(
    (code: VerifiedCode, identityId: string) => {
      if (!playerId) throw new Error('Sign in again to accept.');
      writeQueue(playerId, withAccepted(readQueue(), entryFor(code, identityId, new Date())));
    },
    [playerId, readQueue, writeQueue],
  );

  const dismiss = useCallback(
    (id: string) => {
      if (!playerId) return;
      const kept = readQueue().filter((entry) => entry.id !== id || entry.status === 'queued');
      writeQueue(playerId, kept);
    },
    [playerId, readQueue, writeQueue],
  );

  const keeper = useMemo(() => {
    if (!token || !playerId) return null;
    return credentialKeeper({
      deviceKey: getDeviceKey,
      issue: (holder, key) =>
        api.issueCredential(token, holder.target, holder.identityId, holder.circleId, key),
      read: readCredentials,
      write: (list) => writeCredentials(playerId, list),
      now: nowSeconds,
    });
  }, [token, playerId, readCredentials, writeCredentials]);

  const ensureCredential = useCallback(
    async (
      target: CodeTarget,
      identityId: string,
      circleId: string | null,
      name?: string | null,
    ) => {
      if (!keeper || isLocalIdentity({ id: identityId })) return;
      await keeper({ target, identityId, circleId }, name);
    },
    [keeper],
  );

  // Every synced identity keeps an identity credential under its current name.
  useEffect(() => {
    if (!credentials.ready) return;
    for (const identity of identities) {
      void ensureCredential('identity', identity.id, null, identity.name);
    }
  }, [credentials.ready, identities, ensureCredential]);

  const storedFor = useCallback(
    (target: CodeTarget, identityId: string, circleId: string | null) =>
      findCredential(readCredentials(), { target, identityId, circleId }),
    [readCredentials],
  );

  const canMintOffline = useCallback(
    (target: CodeTarget, identityId: string, circleId: string | null) => {
      const stored = storedFor(target, identityId, circleId);
      return stored !== null && stored.expiresAt > nowSeconds();
    },
    [storedFor],
  );

  const mintOffline = useCallback(
    async (target: CodeTarget, identityId: string, circleId: string | null) => {
      const stored = storedFor(target, identityId, circleId);
      if (!stored) throw new Error('There is no credential for that code yet.');
      const key = await getDeviceKey();
      return mintOfflineBarcode({
        credential: stored.credential,
        expiresAt: stored.expiresAt,
        id: crypto.randomUUID(),
        sign: key.sign,
        devicePublicKey: key.publicKeyHex,
        now: nowSeconds(),
      });
    },
    [storedFor],
  );

  const mintBeaconOffline = useCallback(
    async (identityId: string, circleId: string | null) => {
      const stored = storedFor('identity', identityId, null);
      if (!stored) throw new Error('There is no credential for that code yet.');
      const key = await getDeviceKey();
      return mintOfflineBeacon({
        credential: stored.credential,
        id: crypto.randomUUID(),
        sign: key.sign,
        devicePublicKey: key.publicKeyHex,
        circleId,
        now: nowSeconds(),
      });
    },
    [storedFor],
  );

  const verify = useCallback(
    (text: string) => verifyBarcode(text, trustKeys, nowSeconds()),
    [trustKeys],
  );

  const value = useMemo<BarcodesValue>(
    () => ({
      ready: queue.ready,
      queue: queue.items,
      pending,
      syncing,
      trustKeys,
      verify,
      accept,
      flush,
      dismiss,
      canMintOffline,
      mintOffline,
      mintBeaconOffline,
      ensureCredential,
    }),
    [
      queue.ready,
      queue.items,
      pending,
      syncing,
      trustKeys,
      verify,
      accept,
      flush,
      dismiss,
      canMintOffline,
      mintOffline,
      mintBeaconOffline,
      ensureCredential,
    ],
  );
  return <BarcodesContext.Provider value={value}>{children}</BarcodesContext.Provider>;
}
