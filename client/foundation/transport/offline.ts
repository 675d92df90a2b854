// The process-wide offline flag: true when the latest call through `request` got no
// HTTP response at all, false as soon as any call gets a response of any status. Listeners run
// synchronously, only when the value changes.

export type OfflineListener = (offline: boolean) => void;

let offline = false;
const listeners = new Set<OfflineListener>();

export function getOfflineSnapshot(): boolean {
  return offline;
}

export function subscribeOffline(listener: OfflineListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

// Only `request` (and tests) set the flag.
export function setOffline(value: boolean): void {
  if (value === offline) return;
  offline = value;
  for (const listener of [...listeners]) {
    try {
      listener(value);
    } catch (error) {
      console.error('[offline] a listener failed', error);
    }
  }
}
