// The service's signed statements: online codes ("KS1") and device credentials ("KSC1"), each a
// payload naming who invites to what, signed with the service key.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { identityOf } from '../circles/records.ts';
import type { Invitation } from '../links/invitation.ts';
import { payloadSegment, seconds } from './codec.ts';
import { KEY_ID, signSegment } from './key.ts';
import type { IssuedRow } from './store.ts';

// Check-in codes are renewed on screen every few minutes; credentials outlive the three weeks
// after which devices renew them.
export const CODE_SECONDS = 5 * 60;
export const CREDENTIAL_SECONDS = 60 * 86_400;

export interface Signed {
  row: IssuedRow;
  text: string;
}

export function signedStatement(
  ctx: EmulatorContext,
  prefix: 'KS1' | 'KSC1',
  invitation: Invitation,
  lifetimeSeconds: number,
  extra: Record<string, string> = {},
): Signed {
  const identity = identityOf(ctx, invitation.identityId)!;
  const { circle } = invitation;
  const now = ctx.clock.now();
  const issuedAt = seconds(now);
  const row: IssuedRow = {
    id: randomUUID(),
    player_id: invitation.playerId,
    identity_id: invitation.identityId,
    target: invitation.target,
    circle_id: circle?.id ?? null,
    issued_utc: utc(now),
    expires_utc: utc(new Date((issuedAt + lifetimeSeconds) * 1000)),
  };
  // No thumbnail: the emulator keeps no scaled pictures.
  const payload = payloadSegment({
    k: KEY_ID,
    v: 1,
    t: invitation.target,
    j: row.id,
    p: invitation.playerId,
    i: identity.id,
    n: identity.nickname,
    ...(identity.imageUrl ? { u: identity.imageUrl } : {}),
    ...(circle ? { c: circle.id, cn: circle.name, ct: circle.type } : {}),
    ia: issuedAt,
    ea: issuedAt + lifetimeSeconds,
    ...extra,
  });
  return { row, text: `${prefix}.${payload}.${signSegment(payload)}` };
}
