// Credentials the service issued for this device's key, one per target, identity and circle, kept
// fresh so offline codes can be made without a network. Failures are silent: the next upkeep tries
// again, and until then the member simply cannot show an offline code.
import { credentialNeedsRenewal, readCredential } from '../codes/credential';
import type { DeviceKey } from '../codes/deviceKey';
import type { CodeTarget } from '../codes/formats';
import type { IssuedCredential } from './api';

export interface StoredCredential {
  id: string;
  target: CodeTarget;
  identityId: string;
  circleId: string | null;
  credential: string; // the "KSC1" text
  expiresAt: number; // seconds
  name: string;
}

export interface CredentialFor {
  target: CodeTarget;
  identityId: string;
  circleId: string | null;
}

const sameHolder = (a: CredentialFor, b: CredentialFor) =>
  a.target === b.target && a.identityId === b.identityId && a.circleId === b.circleId;

export const findCredential = (list: readonly StoredCredential[], holder: CredentialFor) =>
  list.find((stored) => sameHolder(stored, holder)) ?? null;

export interface CredentialDeps {
  deviceKey(): Promise<Pick<DeviceKey, 'publicKeyHex'>>;
  issue(holder: CredentialFor, devicePublicKey: string): Promise<IssuedCredential>;
  read(): readonly StoredCredential[];
  write(list: StoredCredential[]): void;
  now(): number; // seconds
}

export type EnsureCredential = (holder: CredentialFor, name?: string | null) => Promise<void>;

/** Keeps one fresh credential per holder; one issue per holder runs at a time. */
export function credentialKeeper(deps: CredentialDeps): EnsureCredential {
  const running = new Map<string, Promise<void>>();
  const renew = async (holder: CredentialFor, name?: string | null) => {
    const { publicKeyHex } = await deps.deviceKey();
    const stored = findCredential(deps.read(), holder);
    const check = { now: deps.now(), name, devicePublicKey: publicKeyHex };
    if (stored && !credentialNeedsRenewal(stored, check)) return;
    const issued = await deps.issue(holder, publicKeyHex);
    const read = readCredential(issued.credential);
    if (!read) return;
    const fresh: StoredCredential = {
      ...holder,
      id: issued.id,
      credential: issued.credential,
      expiresAt: read.expiresAt,
      name: read.name,
    };
    deps.write([fresh, ...deps.read().filter((other) => !sameHolder(other, holder))]);
  };
  return (holder, name) => {
    const key = JSON.stringify([holder.target, holder.identityId, holder.circleId]);
    const current = running.get(key);
    if (current) return current;
    const run = renew(holder, name)
      .catch(() => undefined)
      .finally(() => running.delete(key));
    running.set(key, run);
    return run;
  };
}
