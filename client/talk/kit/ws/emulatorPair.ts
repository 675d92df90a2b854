import type { EmulatedMember, TestEmulator } from '../../../foundation/session/testEmulator';
import type { CallRef, ChannelRef } from '../types';

// For the kit's tests against the emulator: two members linked by a connection, and the
// conversation the service opened for them, as the first of them opened it.
export async function linkedPairTalking(
  emulator: TestEmulator,
  names: [string, string],
  opening: { mode: 'Text' | 'VideoOn'; startIfNone?: boolean },
): Promise<{
  a: EmulatedMember;
  b: EmulatedMember;
  opened: { channel: ChannelRef; call: CallRef; session: { id: string } };
}> {
  const a = await emulator.member(names[0]);
  const b = await emulator.member(names[1]);
  const link = await emulator.call<{ id: string }>('POST', '/__test/connections/link', {
    playerA: a.id,
    playerB: b.id,
  });
  const opened = await emulator.call<{
    channel: ChannelRef;
    call: CallRef;
    session: { id: string };
  }>(
    'POST',
    '/api/mobile/talk/open',
    {
      targetKind: 'Connection',
      targetId: link.id,
      identityId: a.identityId,
      language: 'en',
      ...opening,
    },
    a.token,
  );
  return { a, b, opened };
}
