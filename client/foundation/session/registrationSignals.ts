// What the first app session tells the service about the new member at registration. The app
// session that measures arousal and valence is not built yet, so these are the values it starts
// with: no arousal reached by either source, and the default valence.

export interface RegistrationSignals {
  firstSessionMaxArousal: number;
  valenceAtRegistration: number;
  hasArousedByMovement: boolean;
  hasArousedByTapping: boolean;
}

const VALENCE_DEFAULT = 1;

export function registrationSignals(): RegistrationSignals {
  return {
    firstSessionMaxArousal: 0,
    valenceAtRegistration: VALENCE_DEFAULT,
    hasArousedByMovement: false,
    hasArousedByTapping: false,
  };
}
