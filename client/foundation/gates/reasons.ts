// The moderation reasons a ban or a report names, and their labels.
import type { Translate } from '../i18n/translate';

export const MODERATION_REASONS = [
  'harassment',
  'hateSpeech',
  'sexualContent',
  'violenceOrThreats',
  'spamOrScam',
  'impersonation',
  'underage',
  'illegalActivity',
  'selfHarmRisk',
  'other',
] as const;

export type ModerationReason = (typeof MODERATION_REASONS)[number];

// The service spells reasons in upper camel case ("HateSpeech"); unknown ones read as "other".
export function reasonOf(reason: string): ModerationReason {
  const name = reason.charAt(0).toLowerCase() + reason.slice(1);
  return (MODERATION_REASONS as readonly string[]).includes(name)
    ? (name as ModerationReason)
    : 'other';
}

// How a report names its reason to the service: "hateSpeech" is sent as "HateSpeech".
export function serviceReason(reason: ModerationReason): Capitalize<ModerationReason> {
  return (reason.charAt(0).toUpperCase() + reason.slice(1)) as Capitalize<ModerationReason>;
}

export function reasonLabel(reason: string, t: Translate): string {
  return t(`app.moderation.reasons.${reasonOf(reason)}`);
}
