// Fixed readings without astronomy: every choice is drawn from a hash of the birth data (and the
// day), so the same input always gives the same reading.
import { createHash } from 'node:crypto';

export class Draw {
  private count = 0;

  constructor(private readonly seed: string) {}

  // 0 <= n < 1, the next of this seed's fixed sequence.
  next(): number {
    const digest = createHash('sha256').update(`${this.seed}#${this.count++}`).digest();
    return digest.readUInt32BE(0) / 2 ** 32;
  }

  pick<T>(values: readonly T[]): T {
    return values[Math.floor(this.next() * values.length)]!;
  }

  // A weight between 0.5 and 3 in tenths.
  weight(): number {
    return Math.round((0.5 + this.next() * 2.5) * 10) / 10;
  }

  // A symbolic value the client names from its chart table: "sign:leo".
  value(category: string, values: readonly string[]): string {
    return `${category}:${this.pick(values)}`;
  }
}

// Days as "YYYY-MM-DD", counted on the calendar alone.
export function addDays(day: string, days: number): string {
  const [year, month, date] = day.split('-').map(Number);
  return new Date(Date.UTC(year!, month! - 1, date! + days)).toISOString().slice(0, 10);
}
