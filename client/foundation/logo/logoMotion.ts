import { ENVELOPE, envelopeFor, type Beat } from '../organism/heartbeat';
import { shuffled } from '../shuffle';

// How the mark moves: each ring sways about the centre on its own slow period, the dot slides
// along its segment, and the ring group swells on every heartbeat.

const RAMP_SECONDS = 5;
const SIMPSON_STEPS = 32;
const DOT_PERIODS = [90, 120, 180];
const RING_PERIODS = [10, 12, 15, 20, 24, 30, 40, 48, 60, 90];

export interface Sway {
  period: number;
  peak: number;
  phase: number;
}

const ramp = (t: number) => {
  const u = Math.min(1, Math.max(0, t / RAMP_SECONDS));
  return u * u * (3 - 2 * u);
};

/** Draws the periods and speeds once at load: one sway per ring radius, then the dot's. */
export function drawSways(
  ringRadii: readonly number[],
  dotRadius: number,
  random: () => number = Math.random,
) {
  const dotPeriod = DOT_PERIODS[Math.floor(random() * DOT_PERIODS.length)]!;
  const periods = shuffled(
    RING_PERIODS.filter((p) => p !== dotPeriod),
    random,
  );
  const sway = (period: number, radius: number): Sway => ({
    period,
    peak: (3 + 5 * random()) * Math.sqrt(150 / radius),
    phase: random() * 2 * Math.PI,
  });
  return {
    rings: ringRadii.map((radius, i) => sway(periods[i]!, radius)),
    dot: sway(dotPeriod, dotRadius),
  };
}

const speed = ({ period, peak, phase }: Sway, t: number) =>
  peak * Math.sin((2 * Math.PI * t) / period + phase) * ramp(t);

/** The angle in degrees a swaying ring has turned t seconds after load. */
export function swayAngle(sway: Sway, t: number): number {
  const rampEnd = Math.min(t, RAMP_SECONDS);
  const h = rampEnd / SIMPSON_STEPS;
  let sum = speed(sway, 0) + speed(sway, rampEnd);
  for (let i = 1; i < SIMPSON_STEPS; i++) sum += (i % 2 ? 4 : 2) * speed(sway, i * h);
  const ramped = (sum * h) / 3;
  if (t <= RAMP_SECONDS) return ramped;
  const w = (2 * Math.PI) / sway.period;
  return (
    ramped +
    (sway.peak / w) * (Math.cos(w * RAMP_SECONDS + sway.phase) - Math.cos(w * t + sway.phase))
  );
}

/** Where the dot sits along its segment, as a fraction, t seconds after load. */
export function dotFraction(sway: Sway, rest: number, t: number): number {
  const v = ramp(t) * Math.sin((2 * Math.PI * t) / sway.period + sway.phase);
  return v < 0 ? rest + v * rest : rest + v * (1 - rest);
}

export interface BeatPulse {
  at: number;
  peak: number;
  decayMs: number;
}

export const pulseFor = (beat: Beat, at: number): BeatPulse => ({ at, ...envelopeFor(beat) });

/** The beat level ms after a pulse began: quick rise, short hold, exponential fall. */
export function beatLevel(pulse: BeatPulse | null, now: number): number {
  if (!pulse) return 0;
  const elapsed = now - pulse.at;
  const { attackMs, holdMs } = ENVELOPE;
  if (elapsed < 0) return 0;
  if (elapsed < attackMs) return pulse.peak * (1 - (1 - elapsed / attackMs) ** 3);
  if (elapsed < attackMs + holdMs) return pulse.peak;
  const fraction = (elapsed - attackMs - holdMs) / pulse.decayMs;
  return fraction >= 1 ? 0 : pulse.peak * 2 ** (-10 * fraction);
}
