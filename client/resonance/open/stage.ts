// Where a resonance stands for me, which decides what its screen offers.
import type { Resonance } from './records';

export type Stage = 'answer' | 'saidYes' | 'connected' | 'closed';

export function stageOf(resonance: Resonance): Stage {
  if (resonance.state === 'Connected') return 'connected';
  if (resonance.state !== 'Open' || resonance.myAnswer === 'No') return 'closed';
  return resonance.myAnswer === 'Yes' ? 'saidYes' : 'answer';
}
