// How long to wait before the next reconnect attempt: doubling from `firstMs` up to `maxMs`, each
// wait drawn between half and all of that, so many clients dropped at once do not come back at once.

export interface Backoff {
  firstMs: number;
  maxMs: number;
}

export function backoffDelay(attempt: number, backoff: Backoff, random = Math.random): number {
  const ceiling = Math.min(backoff.maxMs, backoff.firstMs * 2 ** attempt);
  return Math.round(ceiling * (0.5 + random() / 2));
}
