import { AROUSED_BPM, RESTING_BPM, setHeartRate } from './heartbeat';

// Arousal: how awake the living elements are, 0 to 1. Tapping a steady tempo raises it; it ebbs
// back to rest. Animation code reads it every frame, so it lives in plain module state.

const RATE_STEP = 0.005;
const SIGNAL_LEVEL = 0.1;

const state = {
  level: 0,
  rateLevel: 0,
  holdUntil: 0,
  smoothed: 0,
  signals: { maxArousal: 0, byMovement: false, byTapping: false },
};

export const getArousal = () => state.level;

/** How far a resting quantity moves towards 1 at arousal a. */
export const arousedDepth = (rest: number, a: number) => rest + a * (1 - rest);

export function getSessionSignals() {
  return { ...state.signals };
}

function record(level: number, source: 'tapping' | 'movement') {
  if (level > state.signals.maxArousal) state.signals.maxArousal = level;
  if (level >= SIGNAL_LEVEL) {
    if (source === 'tapping') state.signals.byTapping = true;
    else state.signals.byMovement = true;
  }
}

function followRate() {
  if (Math.abs(state.level - state.rateLevel) <= RATE_STEP) return;
  state.rateLevel = state.level;
  setHeartRate(RESTING_BPM + state.level * (AROUSED_BPM - RESTING_BPM));
}

const clamp01 = (x: number) => Math.min(1, Math.max(0, x));

export function setTappedArousal(level: number, holdMs: number, now = Date.now()): void {
  if (!Number.isFinite(level) || !Number.isFinite(holdMs)) return;
  state.level = clamp01(level);
  state.holdUntil = now + holdMs;
  state.smoothed = 0;
  record(state.level, 'tapping');
  followRate();
}

/** One step of the ebb (and of movement, where a platform has it); dt in seconds. */
export function tickArousal(dtSeconds: number, stimulus: number, now = Date.now()): boolean {
  if (now < state.holdUntil) return false;
  const dt = Math.min(0.2, Math.max(0.025, dtSeconds));
  const s = clamp01(stimulus);
  const target = s <= 0.12 ? 0 : (s - 0.12) / 0.88;
  state.smoothed += (target - state.smoothed) * (1 - Math.exp(-dt / 0.15));
  const d = state.smoothed > 0.02 ? 30 : 8;
  const before = state.level;
  state.level = clamp01(state.level + (0.15 * state.smoothed - state.level / d) * dt);
  record(state.level, 'movement');
  followRate();
  return Math.abs(state.level - before) > 0.002;
}

export function restArousal(): void {
  state.smoothed = 0;
  state.level = 0;
  state.rateLevel = 0;
  setHeartRate(RESTING_BPM);
}
