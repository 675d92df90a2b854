import { captureDevice, type GetUserMedia } from './devices';
import type { MediaKind } from './peerLink';

// The member's own microphone and camera: one stream each, kept while on and reused when switched
// on again, its tracks stopped when off so the device light goes out.

export class LocalMedia {
  private readonly streams = new Map<MediaKind, MediaStream>();
  private generation = 0;

  constructor(
    private readonly getUserMedia: GetUserMedia,
    private readonly timeoutMs: number,
  ) {}

  stream(kind: MediaKind): MediaStream | null {
    return this.streams.get(kind) ?? null;
  }

  track(kind: MediaKind): MediaStreamTrack | null {
    return this.stream(kind)?.getTracks()[0] ?? null;
  }

  async start(kind: MediaKind): Promise<MediaStreamTrack> {
    const current = this.track(kind);
    if (current?.readyState === 'live') return current;
    const generation = this.generation;
    const stream = await captureDevice(this.getUserMedia, kind, this.timeoutMs);
    const track = stream.getTracks()[0];
    const stale = generation !== this.generation;
    if (stale || !track) {
      stream.getTracks().forEach((t) => t.stop());
      throw new Error(stale ? 'The call was left while the device started.' : 'No device found.');
    }
    this.stop(kind);
    this.streams.set(kind, stream);
    return track;
  }

  stop(kind: MediaKind): void {
    this.stream(kind)
      ?.getTracks()
      .forEach((track) => track.stop());
    this.streams.delete(kind);
  }

  /** On leaving: also turns away any device still starting. */
  stopAll(): void {
    this.generation += 1;
    this.stop('audio');
    this.stop('video');
  }
}
