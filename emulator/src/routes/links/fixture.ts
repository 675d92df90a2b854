// The circle tests' emulator and members, with links issued and taken.
import { useCirclesEmulator, type Member } from '../circles/fixture.ts';

export type { Member };

export const LINKS = '/api/mobile/links';

export function useLinksEmulator() {
  const base = useCirclesEmulator();
  const { call, identityIds } = base;

  // `as` invites to connect with them (as their first identity) or into a circle; answers the token.
  async function invite(as: Member, circleId: string | null = null, identityId?: string) {
    const issued = await call('POST', LINKS, as, {
      target: circleId === null ? 'identity' : 'circle',
      identityId: identityId ?? (await identityIds(as))[0],
      circleId,
    });
    if (issued.status !== 200) throw new Error(`no link: ${JSON.stringify(issued.body)}`);
    return (issued.body.url as string).split('/join/')[1]!;
  }

  async function redeem(as: Member, token: string, identityId?: string) {
    return call('POST', `${LINKS}/${token}/redeem`, as, {
      identityId: identityId ?? (await identityIds(as))[0],
    });
  }

  const moveClock = (days: number) =>
    call('POST', '/__test/clock', null, { offsetMs: days * 86_400_000 });

  return { ...base, invite, redeem, moveClock };
}
