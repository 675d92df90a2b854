// Who is speaking, from audio levels sampled now and then. A participant speaks while their level
// went above the threshold within the last stretch; the dominant speaker stays until they have been
// quiet a little longer, so the featured picture does not flicker between two people talking.

/** Root mean square of the samples, 0 (silence) to 1. */
export const SPEAKING_LEVEL = 0.015;
export const SPEAKING_WINDOW_MS = 300;
export const DOMINANT_HOLD_MS = 1000;

interface Heard {
  at: number;
  level: number;
}

export class SpeakingTracker {
  private heard = new Map<string, Heard>();
  private speakingNow: ReadonlySet<string> = new Set();
  private dominantNow: string | null = null;

  get speaking(): ReadonlySet<string> {
    return this.speakingNow;
  }

  get dominant(): string | null {
    return this.dominantNow;
  }

  /** Takes one sample per participant still listened to; true when speaking or dominant changed. */
  update(levels: ReadonlyMap<string, number>, now: number): boolean {
    for (const userId of [...this.heard.keys()]) if (!levels.has(userId)) this.heard.delete(userId);
    for (const [userId, level] of levels) {
      if (level > SPEAKING_LEVEL) this.heard.set(userId, { at: now, level });
    }
    const speaking = new Set(
      [...this.heard].filter(([, h]) => now - h.at <= SPEAKING_WINDOW_MS).map(([id]) => id),
    );
    const dominant = this.pickDominant(speaking, now);
    const changed =
      dominant !== this.dominantNow ||
      speaking.size !== this.speakingNow.size ||
      [...speaking].some((id) => !this.speakingNow.has(id));
    this.speakingNow = speaking;
    this.dominantNow = dominant;
    return changed;
  }

  private pickDominant(speaking: ReadonlySet<string>, now: number): string | null {
    const current = this.dominantNow === null ? undefined : this.heard.get(this.dominantNow);
    if (current && now - current.at < DOMINANT_HOLD_MS) return this.dominantNow;
    let best: string | null = null;
    let bestLevel = -1;
    for (const userId of speaking) {
      const { level } = this.heard.get(userId)!;
      if (level > bestLevel) [best, bestLevel] = [userId, level];
    }
    // Nobody speaking: the last one heard stays featured (if they are still listened to).
    return best ?? (current ? this.dominantNow : null);
  }
}
