import type { MediaKind } from './peerLink';

// Asking the browser for the microphone or the camera, with a time limit: a device that never
// answers (a permission prompt left open, a stuck driver) fails the switch instead of hanging it.

export type GetUserMedia = (constraints: MediaStreamConstraints) => Promise<MediaStream>;

export const DEVICE_TIMEOUT_MS = 10_000;

export const browserGetUserMedia: GetUserMedia = (constraints) =>
  navigator.mediaDevices.getUserMedia(constraints);

export function captureDevice(
  getUserMedia: GetUserMedia,
  kind: MediaKind,
  timeoutMs: number,
): Promise<MediaStream> {
  return new Promise((resolve, reject) => {
    let settled = false;
    const timer = setTimeout(() => {
      settled = true;
      reject(
        new Error(`The ${kind === 'audio' ? 'microphone' : 'camera'} did not answer in time.`),
      );
    }, timeoutMs);
    getUserMedia({ [kind]: true }).then(
      (stream) => {
        clearTimeout(timer);
        // Too late: nobody waits for it any more, so it must not keep the device busy.
        if (settled) stream.getTracks().forEach((track) => track.stop());
        else resolve(stream);
        settled = true;
      },
      (error: unknown) => {
        clearTimeout(timer);
        settled = true;
        reject(error instanceof Error ? error : new Error(String(error)));
      },
    );
  });
}
