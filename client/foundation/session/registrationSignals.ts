// What the first app session tells the service about the new member at registration: how awake
// the living elements got and how, and the bond as it stands.
import { getSessionSignals } from '../organism/arousal';
import { getValence } from '../organism/valence';

export interface RegistrationSignals {
  firstSessionMaxArousal: number;
  valenceAtRegistration: number;
  hasArousedByMovement: boolean;
  hasArousedByTapping: boolean;
}

export function registrationSignals(): RegistrationSignals {
  const { maxArousal, byMovement, byTapping } = getSessionSignals();
  return {
    firstSessionMaxArousal: maxArousal,
    valenceAtRegistration: getValence(),
    hasArousedByMovement: byMovement,
    hasArousedByTapping: byTapping,
  };
}
