// The circle tests' emulator and members, with conversations on a connection or in a circle, and
// what members write and say at the provider without opening sockets.
import { closeStretches, openStretch } from '../../provider/calls.ts';
import { insertMessage } from '../../provider/channels.ts';
import { channelMessages } from '../../provider/index.ts';
import { useCirclesEmulator, type Member } from '../circles/fixture.ts';
import { channelOf, type Ref } from './link.ts';

export type { Member };

export const TALK = '/api/mobile/talk';

export function useTalkEmulator() {
  const base = useCirclesEmulator();
  const { call, connect, create, identityIds, fixture } = base;
  const ctx = () => fixture.emulator.ctx;

  // Two connected members and their connection as a target.
  async function pair() {
    const ann = base.member('Ann');
    const bob = base.member('Bob');
    const targetId = await connect(ann, bob);
    return { ann, bob, target: { targetKind: 'Connection', targetId } };
  }

  // A circle owned by `owner` with `members` as plain members.
  async function circle(owner: Member, members: Member[]) {
    const made = await create(owner);
    for (const m of members) {
      const added = await call('POST', `/api/mobile/circles/${made.id}/members`, owner, {
        playerId: m.id,
      });
      if (added.status !== 200) throw new Error(`could not add: ${JSON.stringify(added.body)}`);
    }
    return { targetKind: 'Circle', targetId: made.id as string };
  }

  const open = (as: Member, target: object, fields: object = {}) =>
    call('POST', `${TALK}/open`, as, { ...target, language: 'en', ...fields });

  // Starts a session on the target as `as` and answers its id.
  async function start(as: Member, target: object) {
    const opened = await open(as, target, { startIfNone: true });
    if (opened.status !== 200) throw new Error(`could not start: ${JSON.stringify(opened.body)}`);
    return opened.body.session.id as string;
  }

  const session = (as: Member, id: string) => call('GET', `${TALK}/sessions/${id}`, as);
  const act = (
    as: Member,
    id: string,
    path: string,
    body?: object,
    method: 'POST' | 'DELETE' = 'POST',
  ) => call(method, `${TALK}/sessions/${id}/${path}`, as, body);
  const moveClock = (minutes: number) =>
    call('POST', '/__test/clock', null, { offsetMs: minutes * 60_000 });

  async function write(as: Member, target: { targetKind: string; targetId: string }, text: string) {
    const userId = (await identityIds(as))[0]!;
    const channel = channelOf({ target_kind: target.targetKind, target_id: target.targetId });
    insertMessage(ctx(), channel, userId, { text, attachments: [], custom: {} });
  }

  // `as` speaks in the session's call from now until `stop` is called.
  async function speak(as: Member, sessionId: string) {
    const userId = (await identityIds(as))[0]!;
    const ref: Ref = { type: 'default', id: sessionId };
    openStretch(ctx(), ref, userId);
    return () => closeStretches(ctx(), ref, userId);
  }

  // The service's lines in the target's chat, by kind.
  const systemKinds = (target: { targetKind: string; targetId: string }) =>
    channelMessages(
      ctx(),
      channelOf({ target_kind: target.targetKind, target_id: target.targetId }),
    )
      .map((m) => m.custom['ks_kind'])
      .filter(Boolean);

  return { ...base, pair, circle, open, start, session, act, moveClock, write, speak, systemKinds };
}
