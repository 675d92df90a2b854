import type { VideoClientOptions } from '../types';

/** What the app asked of the fake kit, in order, so a test can check teardown comes first. */
export type KitRecord =
  | { kind: 'chat.connectUser'; userId: string }
  | { kind: 'chat.disconnectUser'; userId: string | null }
  | { kind: 'video.create'; options: VideoClientOptions }
  | { kind: 'video.disconnect'; userId: string };

/** A connect the test settles by hand. */
export interface HeldConnect {
  /** Whether a connect has reached this hold and waits on it. */
  readonly reached: boolean;
  succeed(): void;
  fail(message: string): void;
}

type Hold = { -readonly [K in keyof HeldConnect]: HeldConnect[K] } & { wait: Promise<void> };
type Outcome = { fail: string } | { hold: Hold };

/** How the next chat connects end: queued outcomes first, then the standing failure, else success. */
export class ConnectControls {
  private readonly queue: Outcome[] = [];
  private standingFailure: string | null = null;

  /** Every following connect fails with this message, until called with null. */
  failConnects(message: string | null) {
    this.standingFailure = message;
  }

  /** The next connect fails with an Error carrying this message. */
  failNextConnect(message: string) {
    this.queue.push({ fail: message });
  }

  /** The next connect waits until the test calls `succeed()` or `fail(message)`. */
  holdNextConnect(): HeldConnect {
    let settle!: (failure: string | null) => void;
    const wait = new Promise<string | null>((resolve) => (settle = resolve)).then((failure) => {
      if (failure !== null) throw new Error(failure);
    });
    const hold: Hold = {
      reached: false,
      wait,
      succeed: () => settle(null),
      fail: (message: string) => settle(message),
    };
    this.queue.push({ hold });
    return hold;
  }

  /** @internal */
  async outcome(): Promise<void> {
    const next = this.queue.shift();
    if (next && 'hold' in next) {
      next.hold.reached = true;
      return next.hold.wait;
    }
    const failure = next?.fail ?? this.standingFailure;
    if (failure !== null) throw new Error(failure);
  }
}
