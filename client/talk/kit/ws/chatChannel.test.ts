// Watching again after a resume folds the newest page into what the channel holds: each message
// once, oldest first, and "more" answered by whichever list reaches further back.
import { SocketChatChannel, type Requester } from './chatChannel';
import { toKitMessage } from './messages';

const ROOM = { type: 'messaging', id: 'room' };

/** A provider message `n` seconds into the day, `text` marking which version it is. */
function raw(n: number, text = `m${n}`) {
  return {
    id: `m${n}`,
    channel: ROOM,
    text,
    user: { id: 'ada', name: 'Ada', image: null },
    attachments: [],
    custom: {},
    created_at: new Date(Date.UTC(2026, 0, 1, 0, 0, n)).toISOString(),
    updated_at: null,
    deleted_at: null,
  };
}

const range = (from: number, to: number) =>
  Array.from({ length: to - from + 1 }, (_, i) => raw(from + i));

function channelAnswering(pages: { messages: unknown[]; hasMore: boolean }[]) {
  const request = vi.fn(async () => pages.shift()) as unknown as Requester;
  return new SocketChatChannel(ROOM, request);
}

describe('watching again', () => {
  it.each([
    {
      name: 'the new page overlaps what was held',
      first: { messages: range(3, 6), hasMore: true },
      again: { messages: [...range(5, 6), raw(7), raw(8)], hasMore: true },
      ids: ['m3', 'm4', 'm5', 'm6', 'm7', 'm8'],
      hasMore: true,
    },
    {
      name: 'the new page does not reach back to what was held',
      first: { messages: range(1, 3), hasMore: false },
      again: { messages: range(10, 12), hasMore: true },
      ids: ['m1', 'm2', 'm3', 'm10', 'm11', 'm12'],
      hasMore: false,
    },
    {
      name: 'nothing was held',
      first: { messages: [], hasMore: false },
      again: { messages: range(1, 2), hasMore: true },
      ids: ['m1', 'm2'],
      hasMore: true,
    },
    {
      name: 'the new page reaches further back than what was held',
      first: { messages: range(4, 5), hasMore: true },
      again: { messages: range(2, 6), hasMore: false },
      ids: ['m2', 'm3', 'm4', 'm5', 'm6'],
      hasMore: false,
    },
  ])('keeps each message once, in order, when $name', async ({ first, again, ids, hasMore }) => {
    const channel = channelAnswering([first, again]);
    await channel.watch();
    await channel.resume();
    expect(channel.messages.map((m) => m.id)).toEqual(ids);
    expect(channel.hasMore).toBe(hasMore);
  });

  it('takes the newer version of a message it already held', async () => {
    const deleted = { ...raw(2, ''), text: null, deleted_at: '2026-01-01T01:00:00.000Z' };
    const channel = channelAnswering([
      { messages: range(1, 2), hasMore: false },
      { messages: [raw(1), deleted], hasMore: false },
    ]);
    await channel.watch();
    await channel.resume();
    expect(channel.messages.map((m) => [m.id, m.text])).toEqual([
      ['m1', 'm1'],
      ['m2', null],
    ]);
  });
});

describe('live messages', () => {
  it('adds new ones in time order and lets changes replace only what is held', async () => {
    const channel = channelAnswering([{ messages: [raw(1), raw(3)], hasMore: false }]);
    await channel.watch();
    channel.arrived(toKitMessage(raw(2)), true);
    channel.arrived(toKitMessage(raw(3, 'edited')), false);
    channel.arrived(toKitMessage(raw(9, 'never held')), false);
    expect(channel.messages.map((m) => m.text)).toEqual(['m1', 'm2', 'edited']);
  });

  it('are not kept while the channel is not watched', () => {
    const channel = channelAnswering([]);
    channel.arrived(toKitMessage(raw(1)), true);
    expect(channel.messages).toEqual([]);
  });
});
