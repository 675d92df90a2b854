// The emulator's notion of now. Tests may move it (test control) to reach expiries without waiting.
export class Clock {
  private offsetMs = 0;

  now(): Date {
    return new Date(Date.now() + this.offsetMs);
  }

  setOffset(ms: number): void {
    this.offsetMs = ms;
  }
}

// Instants leave in fields whose names end in Utc. The real service sometimes leaves out
// the zone designator, so some answers do the same on purpose, to keep the client honest about
// reading them through utcInstant.
export function utc(date: Date): string {
  return date.toISOString();
}

export function utcWithoutZone(date: Date): string {
  return date.toISOString().slice(0, -1);
}
