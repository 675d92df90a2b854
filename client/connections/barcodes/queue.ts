// The scan queue: codes accepted on this device, redeemed with the service in batches once online.
// Results are bound to the entries of the batch that was sent, so a scan accepted while a batch is
// on its way stays queued for the next one.
import type { VerifiedCode } from '../codes/formats';
import type { Redeem, RedeemItem, RedeemResult } from './api';

export const REDEEM_BATCH_SIZE = 50;

export type QueueStatus = 'queued' | 'ok' | 'already' | 'failed';
export type QueuedTarget = 'identity' | 'circle';

export interface QueueEntry {
  id: string;
  wire: string;
  target: QueuedTarget;
  name: string;
  circleName: string | null;
  thumbnailUri: string | null;
  identityId: string;
  acceptedAt: string;
  status: QueueStatus;
  code: string | null;
  error: string | null;
  connectionId: string | null;
  circleId: string | null;
  resolvedAt: string | null;
}

export function entryFor(code: VerifiedCode, identityId: string, now: Date): QueueEntry {
  if (code.target !== 'identity' && code.target !== 'circle') {
    throw new Error('Only a member or circle code can be accepted.');
  }
  return {
    id: code.id,
    wire: code.wire,
    target: code.target,
    name: code.name,
    circleName: code.circleName,
    thumbnailUri: code.thumbnailUri,
    identityId,
    acceptedAt: now.toISOString(),
    status: 'queued',
    code: null,
    error: null,
    connectionId: null,
    circleId: null,
    resolvedAt: null,
  };
}

/** Newest first; a code accepted again replaces its earlier entry. */
export const withAccepted = (queue: readonly QueueEntry[], entry: QueueEntry): QueueEntry[] => [
  entry,
  ...queue.filter((other) => other.id !== entry.id),
];

export const countQueued = (queue: readonly QueueEntry[]) =>
  queue.filter((entry) => entry.status === 'queued').length;

/** The oldest queued entries of one target, up to a batch. */
export function nextBatch(queue: readonly QueueEntry[], target: QueuedTarget): QueueEntry[] {
  return queue
    .filter((entry) => entry.status === 'queued' && entry.target === target)
    .reverse()
    .slice(0, REDEEM_BATCH_SIZE);
}

const resolvedStatus = (status: string): QueueStatus =>
  status === 'ok' || status === 'already' ? status : 'failed';

// Matching on the acceptance time too keeps a code accepted again mid-flush queued.
const sameAcceptance = (a: QueueEntry, b: QueueEntry) =>
  a.id === b.id && a.acceptedAt === b.acceptedAt;

export function withResults(
  queue: readonly QueueEntry[],
  batch: readonly QueueEntry[],
  results: readonly RedeemResult[],
  now: Date,
): QueueEntry[] {
  return queue.map((entry) => {
    const index = batch.findIndex((sent) => sameAcceptance(sent, entry));
    const result = results[index];
    if (index < 0 || !result) return entry;
    return {
      ...entry,
      status: resolvedStatus(result.status),
      code: result.code,
      error: result.error,
      connectionId: result.connectionId,
      circleId: result.circleId,
      resolvedAt: now.toISOString(),
    };
  });
}

export interface FlushDeps {
  token: string;
  read(): readonly QueueEntry[]; // the queue as it is now, scans accepted meanwhile included
  write(queue: QueueEntry[]): void;
  redeem: Record<QueuedTarget, Redeem>;
  redeemed(target: QueuedTarget): void; // refresh the list the batch changed
  now(): Date;
}

const TARGETS: readonly QueuedTarget[] = ['identity', 'circle'];

const itemOf = (entry: QueueEntry): RedeemItem => ({
  payload: entry.wire,
  identityId: entry.identityId,
  acceptedAt: entry.acceptedAt,
});

/**
 * Redeems batches until nothing is queued. Resolves true when it emptied the queue, false when a
 * batch failed (its entries stay queued for the next flush).
 */
export async function flushQueue(deps: FlushDeps): Promise<boolean> {
  for (;;) {
    let sent = false;
    for (const target of TARGETS) {
      const batch = nextBatch(deps.read(), target);
      if (batch.length === 0) continue;
      let results: RedeemResult[];
      try {
        results = await deps.redeem[target](deps.token, batch.map(itemOf));
      } catch {
        return false;
      }
      if (results.length !== batch.length) return false;
      deps.write(withResults(deps.read(), batch, results, deps.now()));
      deps.redeemed(target);
      sent = true;
    }
    if (!sent) return true;
  }
}
