// How the other member of a resonance is named and pictured.
import type { Translate } from '../../foundation/i18n/translate';
import type { Resonance } from './records';

export function otherName(resonance: Resonance, t: Translate): string {
  return resonance.other?.nickname ?? t('app.connections.member');
}

// The avatar's colour follows the other's identity, else their player id.
export function otherSeed(resonance: Resonance): string {
  return resonance.other?.id ?? resonance.otherPlayerId;
}
