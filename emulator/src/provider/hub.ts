// Who is connected and who is in which call, right now. Nothing here is stored: a restart
// forgets sockets and participants, and clients connect and join again.
import type { EmulatorContext } from '../core/area.ts';
import type { ProviderUser, Ref } from './channels.ts';

export interface Peer {
  user: ProviderUser;
  expiresMs: number; // the token's end, emulator time
  send(frame: object): void;
  close(code: number, reason: string): void;
}

export interface Participant {
  peer: Peer;
  joinedAt: string;
  audioOn: boolean; // what the member's client says it sends, within the grant
}

export const callKey = (ref: Ref) => JSON.stringify([ref.type, ref.id]);
export const refOfKey = (key: string): Ref => {
  const [type, id] = JSON.parse(key) as [string, string];
  return { type, id };
};

export class Hub {
  readonly sockets = new Map<string, Set<Peer>>();
  readonly calls = new Map<string, Map<string, Participant>>();

  add(peer: Peer): void {
    const set = this.sockets.get(peer.user.id) ?? new Set();
    set.add(peer);
    this.sockets.set(peer.user.id, set);
  }

  remove(peer: Peer): void {
    const set = this.sockets.get(peer.user.id);
    set?.delete(peer);
    if (set?.size === 0) this.sockets.delete(peer.user.id);
  }

  participants(ref: Ref): Map<string, Participant> {
    const key = callKey(ref);
    const found = this.calls.get(key);
    if (found) return found;
    const made = new Map<string, Participant>();
    this.calls.set(key, made);
    return made;
  }

  // Every socket of every listed user, but `except`.
  toUsers(userIds: Iterable<string>, frame: object, except?: Peer): void {
    for (const userId of userIds) {
      for (const peer of this.sockets.get(userId) ?? []) {
        if (peer !== except) peer.send(frame);
      }
    }
  }

  everyPeer(): Peer[] {
    return [...this.sockets.values()].flatMap((set) => [...set]);
  }
}

const hubs = new WeakMap<EmulatorContext, Hub>();

export function hubOf(ctx: EmulatorContext): Hub {
  let hub = hubs.get(ctx);
  if (!hub) {
    hub = new Hub();
    hubs.set(ctx, hub);
  }
  return hub;
}
