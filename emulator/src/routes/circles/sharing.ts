// Who sees a member in a circle. With no choice made by the owner everyone here sees everyone
// ("Open"); a level set by the circle holds for all ("SetByCircle"); levels offered to choose from
// let each member pick one ("ChosenByMember").
import { fail } from '../../core/errors.ts';
import { LEVELS, type CircleRow, type Level, type MemberSettings } from './store.ts';

function regimeOf(row: CircleRow) {
  const { memberVisibility, memberVisibilityChoices } = row.details;
  if (memberVisibilityChoices && memberVisibilityChoices.length > 0) {
    const circleLevel = memberVisibility ?? memberVisibilityChoices[0]!;
    return { regime: 'ChosenByMember', offered: memberVisibilityChoices, circleLevel };
  }
  if (memberVisibility) {
    return { regime: 'SetByCircle', offered: [memberVisibility], circleLevel: memberVisibility };
  }
  return { regime: 'Open', offered: ['Everyone' as Level], circleLevel: 'Everyone' as Level };
}

export function sharingOf(row: CircleRow, settings: MemberSettings) {
  const { regime, offered, circleLevel } = regimeOf(row);
  const choices = regime === 'ChosenByMember' ? offered : [circleLevel];
  const myLevel = settings.level && choices.includes(settings.level) ? settings.level : circleLevel;
  return {
    regime,
    offered,
    circleLevel,
    choices,
    myLevel,
    location: settings.location ?? 'None',
    locationAnyIdentity: settings.locationAnyIdentity ?? false,
    allowChat: settings.allowChat ?? true,
  };
}

export interface SharingChange {
  visibility?: Level;
  location?: MemberSettings['location'];
  locationAnyIdentity?: boolean;
  allowChat?: boolean;
  allowConnecting?: boolean;
}

export function changedSharing(row: CircleRow, settings: MemberSettings, change: SharingChange) {
  const { visibility, ...rest } = change;
  if (visibility !== undefined && !sharingOf(row, settings).choices.includes(visibility)) {
    throw fail(409, 'level_not_offered', 'This circle does not let you choose that.');
  }
  return { ...settings, ...rest, ...(visibility !== undefined ? { level: visibility } : {}) };
}

export const LEVEL_FIELD = { enum: LEVELS };
