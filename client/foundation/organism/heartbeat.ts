// The heartbeat clock that living elements follow: "lub", then "dub" a systole later, once a period.

export const RESTING_BPM = 20;
export const AROUSED_BPM = 70;
export const HEARTBEAT_PERIOD_MS = 60000 / RESTING_BPM;
export const AROUSED_THUMP_BPM = 140;
export const SYSTOLE_MS = 60000 / AROUSED_THUMP_BPM;
export const LUB_TO_DUB_MS = SYSTOLE_MS;
export const LEAD_IN_MS = 2000;
export const PULSE_TOTAL_MS = 400;
export const ENVELOPE = {
  attackMs: 90,
  holdMs: 60,
  lubDecayMs: 250,
  dubDecayMs: 250,
  lubPeak: 1,
  dubPeak: 0.55,
} as const;
export const SUBTLE_PULSE = 0.3;
const SHORTEST_DECAY_MS = 100;

export type Beat = 'lub' | 'dub';
type BeatListener = (beat: Beat) => void;

const listeners = new Set<BeatListener>();
let periodMs = HEARTBEAT_PERIOD_MS;
let running = false;
let beatTimer: ReturnType<typeof setTimeout> | undefined;
let dubTimer: ReturnType<typeof setTimeout> | undefined;

function tell(beat: Beat) {
  for (const listener of [...listeners]) {
    try {
      listener(beat);
    } catch {
      // One broken animation must not stop the others.
    }
  }
}

function beat() {
  if (!running) return;
  dubTimer = setTimeout(() => {
    if (running) tell('dub');
  }, LUB_TO_DUB_MS);
  beatTimer = setTimeout(beat, periodMs);
  tell('lub');
}

export function setHeartRate(bpm: number): void {
  // A period of NaN would make the beat timer fire at once, over and over.
  if (!Number.isFinite(bpm)) return;
  const clamped = Math.min(AROUSED_BPM, Math.max(RESTING_BPM, bpm));
  periodMs = 60000 / clamped;
}

export function startHeartbeat(): void {
  if (running) return;
  running = true;
  beatTimer = setTimeout(beat, LEAD_IN_MS);
}

export function stopHeartbeat(): void {
  running = false;
  clearTimeout(beatTimer);
  clearTimeout(dubTimer);
}

export const isBeating = () => running;

export function subscribe(listener: BeatListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function getBeatTiming(): { periodMs: number; gapMs: number } {
  return { periodMs, gapMs: LUB_TO_DUB_MS };
}

export function envelopeFor(kind: Beat): { peak: number; decayMs: number } {
  const { attackMs, holdMs } = ENVELOPE;
  if (kind === 'lub') {
    return {
      peak: ENVELOPE.lubPeak,
      decayMs: Math.min(
        ENVELOPE.lubDecayMs,
        Math.max(SHORTEST_DECAY_MS, periodMs - attackMs - holdMs),
      ),
    };
  }
  return {
    peak: ENVELOPE.dubPeak,
    decayMs: Math.min(
      ENVELOPE.dubDecayMs,
      Math.max(SHORTEST_DECAY_MS, periodMs - LUB_TO_DUB_MS - attackMs - holdMs),
    ),
  };
}
