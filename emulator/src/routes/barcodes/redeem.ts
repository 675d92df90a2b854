// Redeeming codes scanned while offline, in the order they were accepted. Each is checked as it was
// at the moment of acceptance, counted once per member, and then taken like a link: connect with
// the one who showed it, or join their circle.
import type { EmulatorContext } from '../../core/area.ts';
import { seconds } from './codec.ts';
import { earlierRedemption, recordRedemption } from './store.ts';
import { verifyCode, type Target } from './verify.ts';
import {
  connectWithInviter,
  joinInvitedCircle,
  outcomeOf,
  type Outcome,
} from '../links/outcome.ts';

export interface RedeemItem {
  payload: string;
  identityId: string;
  acceptedAt: string;
}

const failed = (code: string, error: string): Outcome => ({
  status: 'failed',
  code,
  error,
  connectionId: null,
  circleId: null,
});

// Acceptance is when the member scanned; a moment after now is taken as now.
function acceptedSeconds(ctx: EmulatorContext, acceptedAt: string): number | null {
  const at = Date.parse(acceptedAt);
  if (Number.isNaN(at)) return null;
  return seconds(new Date(Math.min(at, ctx.clock.now().getTime())));
}

export function redeemItem(
  ctx: EmulatorContext,
  playerId: string,
  wanted: Exclude<Target, 'attend'>,
  item: RedeemItem,
): Outcome {
  const at = acceptedSeconds(ctx, item.acceptedAt);
  if (at === null) return failed('invalid_request', 'The moment of acceptance cannot be read.');
  const verified = verifyCode(item.payload, at);
  if ('problem' in verified) {
    return verified.problem === 'expired'
      ? failed('barcode_expired', 'The code had expired when it was scanned.')
      : failed('barcode_invalid', 'That code is not genuine.');
  }
  const { code } = verified;
  if (code.target !== wanted || (wanted === 'circle' && code.circleId === null)) {
    return failed('barcode_target_mismatch', 'That is the wrong kind of code here.');
  }
  const earlier = earlierRedemption(ctx, code.id, playerId);
  if (earlier) {
    return {
      status: 'already',
      code: null,
      error: null,
      connectionId: earlier.connection_id,
      circleId: earlier.circle_id,
    };
  }
  const taker = { playerId, identityId: item.identityId };
  return outcomeOf(ctx, () => {
    const outcome =
      wanted === 'identity'
        ? connectWithInviter(ctx, { playerId: code.playerId, identityId: code.identityId }, taker)
        : joinInvitedCircle(ctx, code.circleId!, taker);
    recordRedemption(ctx, code.id, playerId, outcome);
    return outcome;
  });
}
