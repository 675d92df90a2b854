// A resonance as one of its two members sees it.
import type { EmulatorContext } from '../../../core/area.ts';
import { ownIdentities, type OwnIdentity } from './members.ts';
import {
  matchesOf,
  otherSide,
  pairResonances,
  playerOn,
  sideOf,
  stateOf,
  type PairSide,
  type ResonanceRow,
} from './store.ts';

const identityRef = ({ id, nickname, image_url }: OwnIdentity) => ({
  id,
  nickname,
  ...(image_url === null ? {} : { imageUrl: image_url }),
});

// The identity the other side's resonance arose under while it exists, else their default one.
function shownOther(ctx: EmulatorContext, row: ResonanceRow, side: PairSide) {
  const player = playerOn(row, side);
  const identities = ownIdentities(ctx, player);
  const arose = side === 'low' ? row.identity_low : row.identity_high;
  return identityRef(identities.find((i) => i.id === arose) ?? identities[0]!);
}

function asked(row: ResonanceRow, side: PairSide): boolean {
  return (side === 'low' ? row.asked_low : row.asked_high) === 1;
}

function revealOf(row: ResonanceRow, side: PairSide) {
  return matchesOf(row).map((match) => ({
    engine: match.key,
    facet: match.facet,
    direction: match.needer,
    items: match.items[side],
  }));
}

export function resonanceRecord(
  ctx: EmulatorContext,
  row: ResonanceRow,
  viewer: string,
  withHistory = true,
): object {
  const mine = sideOf(row, viewer);
  const theirs = otherSide(mine);
  const answer = mine === 'low' ? row.answer_low : row.answer_high;
  const revealed = asked(row, mine) && asked(row, theirs);
  return {
    id: row.id,
    other: shownOther(ctx, row, theirs),
    otherPlayerId: playerOn(row, theirs),
    contextKind: row.context_kind,
    contextName: row.context_name,
    strength: row.strength,
    engines: matchesOf(row).map((match) => ({
      key: match.key,
      direction: match.needer === null ? null : match.needer === mine ? 'mine' : 'theirs',
      facet: match.facet,
    })),
    state: stateOf(ctx, row),
    ...(answer === null ? {} : { myAnswer: answer }),
    connectionId: row.connection_id,
    revealed,
    revealedByMe: asked(row, mine) && !revealed,
    reveal: revealed ? revealOf(row, mine) : null,
    history: withHistory ? historyOf(ctx, row, viewer) : [],
    myIdentities: ownIdentities(ctx, viewer).map(identityRef),
    computedUtc: row.computed_utc,
    expiresUtc: row.expires_utc,
  };
}

// The pair's resonances computed before this one, the newest first.
function historyOf(ctx: EmulatorContext, row: ResonanceRow, viewer: string) {
  const all = pairResonances(ctx, row.player_low, row.player_high);
  return all
    .slice(all.findIndex((earlier) => earlier.id === row.id) + 1)
    .map((earlier) => resonanceRecord(ctx, earlier, viewer, false));
}
