import type { VerifiedCode } from '../codes/formats';
import type { RedeemItem, RedeemResult } from './api';
import {
  countQueued,
  entryFor,
  flushQueue,
  withAccepted,
  type QueueEntry,
  type QueuedTarget,
} from './queue';

const NOW = new Date('2027-01-02T03:04:05Z');

function code(id: string, target: VerifiedCode['target'] = 'identity'): VerifiedCode {
  return {
    id,
    target,
    playerId: 'p-other',
    identityId: 'i-other',
    name: `Name ${id}`,
    thumbnailUri: null,
    imageUrl: null,
    circleId: target === 'circle' ? 'c-1' : null,
    circleName: target === 'circle' ? 'Ferns' : null,
    circleType: null,
    issuedAt: null,
    expiresAt: 2_000_000_000,
    wire: `KS2.${id}`,
    keyId: 'k',
    offline: true,
  };
}

// Accepted one after another, so the list is newest first like the provider's.
function queueOf(count: number, target: QueuedTarget = 'identity', prefix = target): QueueEntry[] {
  let queue: QueueEntry[] = [];
  for (let n = 0; n < count; n += 1) {
    queue = withAccepted(queue, entryFor(code(`${prefix}-${n}`, target), 'mine', NOW));
  }
  return queue;
}

const ok = (items: RedeemItem[]): RedeemResult[] =>
  items.map((item) => ({
    status: 'ok',
    code: null,
    error: null,
    connectionId: `conn-${item.payload}`,
    circleId: null,
  }));

type Answer = (items: RedeemItem[], call: number) => Promise<RedeemResult[]> | RedeemResult[];

// A queue held like the provider holds it, and redeem calls answered by `answers`.
function harness(start: QueueEntry[], answers: Partial<Record<QueuedTarget, Answer>> = {}) {
  let queue = start;
  const sent: Record<QueuedTarget, string[][]> = { identity: [], circle: [] };
  const redeemed: QueuedTarget[] = [];
  const redeemFor = (target: QueuedTarget) => async (_token: string, items: RedeemItem[]) => {
    sent[target].push(items.map((item) => item.payload));
    return (answers[target] ?? ok)(items, sent[target].length);
  };
  const run = () =>
    flushQueue({
      token: 'tok',
      read: () => queue,
      write: (next) => {
        queue = next;
      },
      redeem: { identity: redeemFor('identity'), circle: redeemFor('circle') },
      redeemed: (target) => redeemed.push(target),
      now: () => NOW,
    });
  return {
    run,
    sent,
    redeemed,
    queue: () => queue,
    accept: (entry: QueueEntry) => {
      queue = withAccepted(queue, entry);
    },
  };
}

describe('flushQueue', () => {
  it('redeems 60 identity scans as 50 then 10, oldest first, and refreshes after each', async () => {
    const flush = harness(queueOf(60));
    expect(await flush.run()).toBe(true);
    expect(flush.sent.identity.map((batch) => batch.length)).toEqual([50, 10]);
    expect(flush.sent.identity[0]?.[0]).toBe('KS2.identity-0');
    expect(flush.sent.identity[1]?.[9]).toBe('KS2.identity-59');
    expect(flush.redeemed).toEqual(['identity', 'identity']);
    expect(countQueued(flush.queue())).toBe(0);
    expect(flush.queue().find((entry) => entry.id === 'identity-7')).toMatchObject({
      status: 'ok',
      connectionId: 'conn-KS2.identity-7',
      resolvedAt: NOW.toISOString(),
    });
  });

  it('sends identity and circle scans to their own calls, identity first', async () => {
    const flush = harness([...queueOf(2, 'circle'), ...queueOf(3)]);
    expect(await flush.run()).toBe(true);
    expect(flush.sent.identity).toEqual([['KS2.identity-0', 'KS2.identity-1', 'KS2.identity-2']]);
    expect(flush.sent.circle).toEqual([['KS2.circle-0', 'KS2.circle-1']]);
    expect(flush.redeemed).toEqual(['identity', 'circle']);
  });

  it.each<[string, Answer]>([
    ['a failed call', () => Promise.reject(new Error('offline'))],
    ['fewer results than entries', (items) => ok(items).slice(1)],
    ['more results than entries', (items) => [...ok(items), ...ok(items)]],
  ])('keeps the whole batch queued after %s', async (_case, answer) => {
    const flush = harness(queueOf(3), { identity: answer });
    expect(await flush.run()).toBe(false);
    expect(countQueued(flush.queue())).toBe(3);
    expect(flush.redeemed).toEqual([]);
    expect(flush.sent.circle).toEqual([]);
  });

  it('keeps the batches redeemed before a failure and the rest queued', async () => {
    const flush = harness(queueOf(60), {
      identity: (items, call) => (call === 1 ? ok(items) : Promise.reject(new Error('lost'))),
    });
    expect(await flush.run()).toBe(false);
    expect(countQueued(flush.queue())).toBe(10);
    // A later flush sends only what is left.
    const again = harness(flush.queue());
    expect(await again.run()).toBe(true);
    expect(again.sent.identity.map((batch) => batch.length)).toEqual([10]);
  });

  it('keeps a scan accepted while a batch is out for the next batch', async () => {
    const late = entryFor(code('late'), 'mine', new Date(NOW.getTime() + 1000));
    // A scan of a code already in the batch, accepted again mid-flush, is a new acceptance too.
    const again = entryFor(code('identity-0'), 'mine', new Date(NOW.getTime() + 2000));
    const flush: ReturnType<typeof harness> = harness(queueOf(2), {
      identity: (items, call) => {
        if (call === 1) {
          flush.accept(late);
          flush.accept(again);
        }
        return ok(items);
      },
    });
    expect(await flush.run()).toBe(true);
    expect(flush.sent.identity).toEqual([
      ['KS2.identity-0', 'KS2.identity-1'],
      ['KS2.late', 'KS2.identity-0'],
    ]);
    expect(flush.queue().map((entry) => [entry.id, entry.acceptedAt, entry.status])).toEqual([
      ['identity-0', again.acceptedAt, 'ok'],
      ['late', late.acceptedAt, 'ok'],
      ['identity-1', NOW.toISOString(), 'ok'],
    ]);
  });

  it('takes each result by position, a failure staying with its code', async () => {
    const flush = harness(queueOf(2), {
      identity: (items) =>
        [
          { status: 'already', code: null, error: null, connectionId: 'c-9', circleId: null },
          {
            status: 'failed',
            code: 'barcode_expired',
            error: 'Too late',
            connectionId: null,
            circleId: null,
          },
        ].slice(0, items.length),
    });
    expect(await flush.run()).toBe(true);
    const byId = Object.fromEntries(flush.queue().map((entry) => [entry.id, entry]));
    expect(byId['identity-0']).toMatchObject({ status: 'already', connectionId: 'c-9' });
    expect(byId['identity-1']).toMatchObject({
      status: 'failed',
      code: 'barcode_expired',
      error: 'Too late',
    });
  });
});

describe('accepting', () => {
  it('puts a scan first and replaces an earlier one of the same code', () => {
    const queue = withAccepted(queueOf(2), entryFor(code('identity-0'), 'other', NOW));
    expect(queue.map((entry) => [entry.id, entry.identityId])).toEqual([
      ['identity-0', 'other'],
      ['identity-1', 'mine'],
    ]);
  });

  it('refuses a check-in code, which nothing would redeem', () => {
    expect(() => entryFor(code('a', 'attend'), 'mine', NOW)).toThrow();
  });
});
