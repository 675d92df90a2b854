// What a resonance reads as in lists and on its screens: where it arose, how strong it is, and —
// for the local resonate screen — how far and how long.
import type { Translate } from '../../foundation/i18n/translate';
import { thresholdLabel } from '../settings/labels';

const CONTEXT = 'app.resonanceOpen.context';

// Where a resonance arose; "Circle" and any kind this client does not know show the name alone.
export function contextLine(kind: string, name: string | null, t: Translate): string {
  switch (kind) {
    case 'NearbyInCircle':
      return name ? `${name} · ${t(`${CONTEXT}.nearby`)}` : t(`${CONTEXT}.nearby`);
    case 'Nearby':
      return t(`${CONTEXT}.nearby`);
    case 'GameSession':
      return name ?? t(`${CONTEXT}.inAGame`);
    case 'Contacts':
      return t(`${CONTEXT}.inYourContacts`);
    case 'Connection':
      return t(`${CONTEXT}.betweenYou`);
    default:
      return name ?? '';
  }
}

// Strength in the words of the trigger thresholds members set.
export function strengthWord(strength: number, t: Translate): string {
  if (strength >= 95) return thresholdLabel('Perfect', t);
  if (strength >= 75) return thresholdLabel('High', t);
  if (strength >= 50) return thresholdLabel('Medium', t);
  return thresholdLabel('Low', t);
}

// Parts of a caption, with the empty ones left out.
export const joinCaption = (...parts: (string | null | undefined)[]) =>
  parts.filter((part) => part).join(' · ');

const DISTANCE_STEPS = [1, 2, 3, 5, 10, 15, 20, 30, 50];

// A rough distance from a Bluetooth signal strength (dBm), rounded up to a step a person can
// picture; none without a usable strength.
export function approximateMetres(rssi: number | null | undefined): number | null {
  if (typeof rssi !== 'number' || !Number.isFinite(rssi)) return null;
  const raw = 10 ** ((-59 - rssi) / 22);
  return DISTANCE_STEPS.find((step) => step >= raw) ?? 50;
}

// "m:ss" until `until` (milliseconds since the epoch), never below 0:00.
export function remainingTime(until: number, now: number): string {
  const seconds = Math.max(0, Math.ceil((until - now) / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}
