// The providers the service offers, fetched once per run. Callers at the same time share one call;
// a failure leaves the list empty and the next request tries again.
import { useEffect, useState } from 'react';
import { fetchAuthProviders } from '../api';
import { inTableOrder } from './authProviders';

let offered: string[] | null = null;
let pending: Promise<string[]> | null = null;

export function loadOfferedProviders(): Promise<string[]> {
  if (offered) return Promise.resolve(offered);
  pending ??= fetchAuthProviders()
    .then(
      (ids) => (offered = inTableOrder(ids)),
      () => [],
    )
    .finally(() => {
      pending = null;
    });
  return pending;
}

export function prefetchOfferedProviders(): void {
  void loadOfferedProviders();
}

export function useOfferedProviders(): string[] {
  const [ids, setIds] = useState<string[]>(() => offered ?? []);
  useEffect(() => {
    let current = true;
    void loadOfferedProviders().then((loaded) => current && setIds(loaded));
    return () => {
      current = false;
    };
  }, []);
  return ids;
}

// For tests: a new run.
export function forgetOfferedProviders(): void {
  offered = null;
  pending = null;
}
