import { setTappedArousal } from '../foundation/organism/arousal';
import { AROUSED_BPM, RESTING_BPM } from '../foundation/organism/heartbeat';
import { addValence } from '../foundation/organism/valence';

// Tapping the logo in a steady tempo wakes the living elements and slowly restores a low bond.

const TOO_SOON_MS = 250;
const NEW_SEQUENCE_MS = 4000;
const KEPT_INTERVALS = 4;
const STEADY_SHARE = 0.15;

export interface TapTempo {
  tap: (now: number) => void;
}

export function createTapTempo({ reducedMotion }: { reducedMotion: boolean }): TapTempo {
  let previous: number | null = null;
  let intervals: number[] = [];

  return {
    tap(now) {
      if (previous !== null && now - previous < TOO_SOON_MS) return;
      if (previous === null || now - previous > NEW_SEQUENCE_MS) {
        previous = now;
        intervals = [];
        return;
      }
      const interval = now - previous;
      previous = now;
      const before = intervals.length
        ? intervals.reduce((a, b) => a + b, 0) / intervals.length
        : null;
      intervals = [...intervals, interval].slice(-KEPT_INTERVALS);
      if (intervals.length < 2) return;

      if (!reducedMotion) {
        const average = intervals.reduce((a, b) => a + b, 0) / intervals.length;
        const bpm = Math.min(AROUSED_BPM, Math.max(RESTING_BPM, 60000 / average));
        const level = (bpm - RESTING_BPM) / (AROUSED_BPM - RESTING_BPM);
        setTappedArousal(level, Math.min(6000, Math.max(1200, 2 * average)));
      }
      if (before !== null && Math.abs(interval - before) <= STEADY_SHARE * before) {
        addValence((interval / 60000) * 0.5);
      }
    },
  };
}
