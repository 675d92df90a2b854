import type { TalkKit } from './types';

export type * from './types';

// Our provider kit (sockets, peer connections, audio analysis) loads only when talk is first
// wanted, so the first screen does not carry it.
export async function loadTalkKit(): Promise<TalkKit> {
  const { talkKit } = await import('./ws');
  return talkKit;
}
