// The compatibility verdict: whether this client's build is too old for the service. One verdict
// for the whole run, rebuilt from every report of the service's build.
import { useSyncExternalStore } from 'react';
import { CHANGESET } from '../buildInfo';
import { readBackendBuild, type BackendBuild } from './backendBuild';

export type CompatibilityVerdict =
  | { kind: 'update'; backend: BackendBuild }
  | { kind: 'blocked'; backend: BackendBuild; requires: number }
  | null;

// A client newer than the service, or either side unstamped, is never gated.
export function assess(client: number, backend: BackendBuild): CompatibilityVerdict {
  if (client <= 0 || backend.changeset <= 0 || client >= backend.changeset) return null;
  if (backend.breakingBefore > 0 && client < backend.breakingBefore) {
    return { kind: 'blocked', backend, requires: backend.breakingBefore };
  }
  if (backend.compatibleFrom > 0 && client < backend.compatibleFrom) {
    return { kind: 'update', backend };
  }
  return null;
}

export interface Compatibility {
  note(value: unknown): void;
  enterAnyway(): void;
  current(): CompatibilityVerdict;
  subscribe(listener: () => void): () => void;
}

export function createCompatibility(clientChangeset: number): Compatibility {
  let verdict: CompatibilityVerdict = null;
  // The `compatibleFrom` the member already chose to enter anyway with during this run.
  let acceptedFrom: number | null = null;
  const listeners = new Set<() => void>();

  function publish(next: CompatibilityVerdict) {
    if (JSON.stringify(next) === JSON.stringify(verdict)) return;
    verdict = next;
    for (const listener of [...listeners]) listener();
  }

  return {
    note(value) {
      const backend = readBackendBuild(value);
      if (!backend) return;
      const next = assess(clientChangeset, backend);
      const accepted = next?.kind === 'update' && next.backend.compatibleFrom === acceptedFrom;
      publish(accepted ? null : next);
    },
    enterAnyway() {
      if (verdict?.kind !== 'update') return;
      acceptedFrom = verdict.backend.compatibleFrom;
      publish(null);
    },
    current: () => verdict,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

const compatibility = createCompatibility(CHANGESET);

export const noteBackendBuild = (value: unknown): void => compatibility.note(value);
export const enterAnyway = (): void => compatibility.enterAnyway();

export function useCompatibility(): CompatibilityVerdict {
  return useSyncExternalStore(compatibility.subscribe, compatibility.current);
}
