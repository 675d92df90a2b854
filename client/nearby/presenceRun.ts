// What the presence store knows between renders: the session and switch state its calls check when
// their answers come, and the one line that reports and deletes leave in, so a delete never
// overtakes a report already out.
import type { Identity } from '../resonance/identity/identityRecord';
import { presenceOn } from './presenceState';

// When a call began: `run` changes with the player, `switching` also whenever presence goes off.
export interface Moment {
  run: number;
  switching: number;
}

export class PresenceRun {
  token: string | null = null;
  playerId: string | null = null;
  identities: readonly Identity[] = [];
  on = false;
  private run = 0;
  private switching = 0;
  private line: Promise<void> = Promise.resolve();

  // True when the player changed: everything under way for the one before no longer counts.
  follow(token: string | null, playerId: string | null): boolean {
    const changed = playerId !== this.playerId;
    if (changed) {
      this.run += 1;
      this.switching += 1;
    }
    this.token = token;
    this.playerId = playerId;
    return changed;
  }

  noteIdentities(identities: readonly Identity[]) {
    this.identities = identities;
    this.on = presenceOn(identities) !== null;
  }

  // Whether `identityId` is the last identity with presence on.
  isLast(identityId: string): boolean {
    return !this.identities.some((i) => i.id !== identityId && i.proximityEnabled);
  }

  switchOn() {
    this.on = true;
  }

  switchOff() {
    this.switching += 1;
    this.on = false;
  }

  moment(): Moment {
    return { run: this.run, switching: this.switching };
  }

  sameRun(at: Moment): boolean {
    return at.run === this.run;
  }

  sameSwitching(at: Moment): boolean {
    return this.sameRun(at) && at.switching === this.switching;
  }

  stillOn(at: Moment): boolean {
    return this.sameSwitching(at) && this.on && this.token !== null;
  }

  enqueue(task: () => Promise<void>): Promise<void> {
    const next = this.line.then(task);
    this.line = next.catch(() => {});
    return next;
  }
}
