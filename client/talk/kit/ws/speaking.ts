import { SpeakingTracker } from './speakingTracker';

// Listens to every participant's audio through one AudioContext while a call is joined. Each
// source is a clone of the track, so silencing a participant's playback here (or holding the own
// microphone) does not blind the analysis. Chromium feeds a received track into WebAudio only
// while some media element plays it, so each clone also sits in a muted audio element.

export interface SpeakingMonitor {
  readonly speaking: ReadonlySet<string>;
  readonly dominant: string | null;
  /** The audio tracks to listen to, by participant. */
  setSources(tracks: ReadonlyMap<string, MediaStreamTrack>): void;
  stop(): void;
}

export type CreateSpeakingMonitor = (onChange: () => void) => SpeakingMonitor;

const POLL_MS = 150;

interface Source {
  track: MediaStreamTrack;
  clone: MediaStreamTrack;
  node: MediaStreamAudioSourceNode;
  puller: HTMLAudioElement;
  analyser: AnalyserNode;
  samples: Float32Array<ArrayBuffer>;
}

function levelOf(source: Source): number {
  source.analyser.getFloatTimeDomainData(source.samples);
  let sum = 0;
  for (const sample of source.samples) sum += sample * sample;
  return Math.sqrt(sum / source.samples.length);
}

export const createSpeakingMonitor: CreateSpeakingMonitor = (onChange) => {
  const context = new AudioContext();
  void context.resume().catch(() => undefined);
  const tracker = new SpeakingTracker();
  const sources = new Map<string, Source>();

  function listen(track: MediaStreamTrack): Source {
    const clone = track.clone();
    clone.enabled = true;
    const stream = new MediaStream([clone]);
    const puller = new Audio();
    puller.muted = true;
    puller.srcObject = stream;
    void puller.play().catch(() => undefined);
    const node = context.createMediaStreamSource(stream);
    const analyser = context.createAnalyser();
    analyser.fftSize = 1024;
    node.connect(analyser);
    return { track, clone, node, puller, analyser, samples: new Float32Array(analyser.fftSize) };
  }

  function forget(userId: string): void {
    const source = sources.get(userId);
    if (!source) return;
    source.node.disconnect();
    source.puller.srcObject = null;
    source.clone.stop();
    sources.delete(userId);
  }

  const timer = setInterval(() => {
    const levels = new Map([...sources].map(([userId, source]) => [userId, levelOf(source)]));
    if (tracker.update(levels, performance.now())) onChange();
  }, POLL_MS);

  return {
    get speaking() {
      return tracker.speaking;
    },
    get dominant() {
      return tracker.dominant;
    },
    setSources(tracks) {
      for (const [userId, source] of [...sources]) {
        if (tracks.get(userId) !== source.track) forget(userId);
      }
      for (const [userId, track] of tracks) {
        if (!sources.has(userId)) sources.set(userId, listen(track));
      }
    },
    stop() {
      clearInterval(timer);
      for (const userId of [...sources.keys()]) forget(userId);
      void context.close().catch(() => undefined);
    },
  };
};
