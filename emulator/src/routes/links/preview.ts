// What a link shows before it is taken, to anyone holding it, signed in or not.
import type { EmulatorContext } from '../../core/area.ts';
import { identityOf } from '../circles/records.ts';
import { findCircle } from '../circles/store.ts';
import { presencesIn } from '../circles/tree.ts';
import { defaultIdentityId } from '../identities.ts';
import type { LinkRow } from './store.ts';

// The identity the inviter invited as, or their default one once that is gone.
export function inviterIdentity(ctx: EmulatorContext, link: LinkRow) {
  return (
    identityOf(ctx, link.identity_id) ?? identityOf(ctx, defaultIdentityId(ctx, link.player_id))!
  );
}

export function linkPreview(ctx: EmulatorContext, link: LinkRow) {
  const inviter = inviterIdentity(ctx, link);
  const circle = link.circle_id === null ? undefined : findCircle(ctx, link.circle_id);
  return {
    target: link.target,
    name: inviter.nickname,
    imageUrl: inviter.imageUrl ?? null,
    circleName: circle?.name ?? null,
    circleType: circle?.type ?? null,
    circleMemberCount: circle ? presencesIn(ctx, circle).length : null,
    wantsPosition: false,
  };
}
