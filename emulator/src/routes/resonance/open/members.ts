// What the matching reads of a member: per own identity its interests (with weights), skills
// (with Offer/Need), threshold and engines on; and, for the whole account, the accepted partners
// and the natal charts of the birth-chart engines once the birth data is ready.
import type { EmulatorContext } from '../../../core/area.ts';
import { acceptedPartners } from '../../connections.ts';
import { defaultIdentityId } from '../../identities.ts';
import { listedTerms, type Direction } from '../../terms/scopeTerms.ts';
import type { Scope } from '../../terms/scopes.ts';
import { BIRTH_CHART_GROUP, catalogueOf } from '../catalogue.ts';
import type { Chart } from '../readings/item.ts';
import { natalChart } from '../readings/reading.ts';
import { settingsRecord } from '../settings.ts';
import type { Threshold } from '../store.ts';

export interface IdentitySide {
  identityId: string;
  interests: Map<string, number>;
  skills: Map<string, Direction>;
  threshold: Threshold;
  on: Set<string>;
  showPath: Set<string>;
}

export interface MemberInputs {
  playerId: string;
  sides: IdentitySide[];
  partners: Set<string>;
  charts: Map<string, Chart>;
}

export interface OwnIdentity {
  id: string;
  nickname: string;
  image_url: string | null;
}

// The member's own identities, the default first.
export function ownIdentities(ctx: EmulatorContext, playerId: string): OwnIdentity[] {
  defaultIdentityId(ctx, playerId);
  return ctx.db
    .prepare(
      `SELECT id, nickname, image_url FROM identities WHERE owner_player_id = ?
       ORDER BY is_default DESC, created_utc, rowid`,
    )
    .all(playerId) as OwnIdentity[];
}

function identitySide(ctx: EmulatorContext, playerId: string, identityId: string): IdentitySide {
  const chain: Scope[] = [
    { kind: 'Identity', id: identityId },
    { kind: 'Member', id: playerId },
  ];
  const settings = settingsRecord(ctx, chain);
  const interests = listedTerms(ctx, chain, 'Interest');
  const skills = listedTerms(ctx, chain, 'Skill');
  return {
    identityId,
    interests: new Map([...interests].map(([id, line]) => [id, line.weight ?? 1])),
    skills: new Map([...skills].map(([id, line]) => [id, line.direction ?? 'Both'])),
    threshold: settings.threshold,
    on: new Set(settings.engines.filter((e) => e.on).map((e) => e.key)),
    showPath: new Set(settings.engines.filter((e) => e.showPath).map((e) => e.key)),
  };
}

export function memberInputs(ctx: EmulatorContext, playerId: string): MemberInputs {
  const charts = new Map<string, Chart>();
  for (const engine of catalogueOf(ctx).filter((e) => e.group === BIRTH_CHART_GROUP)) {
    const chart = natalChart(ctx, playerId, engine.key);
    if (chart) charts.set(engine.key, chart);
  }
  return {
    playerId,
    sides: ownIdentities(ctx, playerId).map((identity) => identitySide(ctx, playerId, identity.id)),
    partners: new Set(acceptedPartners(ctx, playerId)),
    charts,
  };
}
