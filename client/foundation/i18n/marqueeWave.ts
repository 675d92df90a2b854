import { mix } from '../logo/bondColour';
import { beatLevel, pulseFor } from '../logo/logoMotion';
import { arousedDepth } from '../organism/arousal';
import { LUB_TO_DUB_MS, SUBTLE_PULSE, type Beat } from '../organism/heartbeat';
import { Palette } from '../theme/tokens';

// The colour wave a heartbeat sends across the language band: a "lub" runs from the band's start
// edge to its end, a "dub" back, each taking the lub-to-dub gap.

export const REST_SPEED = 22;
export const AROUSED_SPEED = 150;

export interface Sweep {
  beat: Beat;
  at: number;
}

/** How lit a label is, at `fraction` of the band's width from its start edge. */
export function waveLevel(sweeps: readonly Sweep[], fraction: number, now: number): number {
  let level = 0;
  for (const { beat, at } of sweeps) {
    const from = beat === 'lub' ? fraction : 1 - fraction;
    level = Math.max(level, beatLevel(pulseFor(beat, at + from * LUB_TO_DUB_MS), now));
  }
  return level;
}

// Labels rest on fern and the one in use pulses towards raspberry, not forest, berry or void: on
// the ground those read below 4.5:1, and a language name must stay readable at every moment.
export function labelColour(level: number, inUse: boolean, arousal: number): string {
  if (inUse) return mix(Palette.magenta, Palette.raspberry, level);
  return mix(Palette.fern, Palette.green, level * arousedDepth(SUBTLE_PULSE, arousal));
}

/** The band's drift speed in pixels per second at an arousal from 0 to 1. */
export const bandSpeed = (arousal: number) => REST_SPEED + arousal * (AROUSED_SPEED - REST_SPEED);
