import { describe, expect, it } from 'vitest';
import { SpeakingTracker } from './speakingTracker';

const LOUD = 0.2;
const LOUDER = 0.4;
const QUIET = 0.001;

type Step = {
  at: number;
  levels: Record<string, number>;
  speaking: string[];
  dominant: string | null;
  changed?: boolean;
};

function walk(steps: Step[]) {
  const tracker = new SpeakingTracker();
  for (const step of steps) {
    const changed = tracker.update(new Map(Object.entries(step.levels)), step.at);
    expect({
      at: step.at,
      speaking: [...tracker.speaking].sort(),
      dominant: tracker.dominant,
    }).toEqual({ at: step.at, speaking: step.speaking, dominant: step.dominant });
    if (step.changed !== undefined)
      expect({ at: step.at, changed }).toEqual({ at: step.at, changed: step.changed });
  }
}

describe('speaking detection', () => {
  it.each<{ name: string; steps: Step[] }>([
    {
      name: 'a level above the threshold speaks for a short while, then stops',
      steps: [
        { at: 0, levels: { a: QUIET }, speaking: [], dominant: null, changed: false },
        { at: 100, levels: { a: LOUD }, speaking: ['a'], dominant: 'a', changed: true },
        { at: 300, levels: { a: QUIET }, speaking: ['a'], dominant: 'a', changed: false },
        { at: 500, levels: { a: QUIET }, speaking: [], dominant: 'a', changed: true },
      ],
    },
    {
      name: 'the dominant speaker holds while briefly quiet, then the loudest other speaker takes over',
      steps: [
        { at: 0, levels: { a: LOUD, b: QUIET }, speaking: ['a'], dominant: 'a' },
        { at: 500, levels: { a: QUIET, b: LOUD }, speaking: ['b'], dominant: 'a' },
        { at: 1100, levels: { a: QUIET, b: LOUD }, speaking: ['b'], dominant: 'b' },
      ],
    },
    {
      name: 'of two starting together the louder one leads',
      steps: [{ at: 0, levels: { a: LOUD, b: LOUDER }, speaking: ['a', 'b'], dominant: 'b' }],
    },
    {
      name: 'someone no longer listened to is neither speaking nor dominant',
      steps: [
        { at: 0, levels: { a: LOUD, b: QUIET }, speaking: ['a'], dominant: 'a' },
        { at: 100, levels: { b: QUIET }, speaking: [], dominant: null, changed: true },
      ],
    },
  ])('$name', ({ steps }) => walk(steps));
});
