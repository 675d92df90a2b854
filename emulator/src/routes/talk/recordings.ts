// A recording is a plain tone as long as the recording ran by the emulator's clock: enough for a
// player to load, play and show its length.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { findSession } from './store.ts';

const RATE = 8000;
const TONE_HZ = 440;
// Long recordings are cut here; the record still tells their whole length.
const LONGEST_SECONDS = 600;

export function recordingWav(ctx: EmulatorContext, sessionId: string, file: string): Buffer {
  const row = findSession(ctx, sessionId);
  const recording = row?.details.recordings.find((r) => `${r.id}.wav` === file);
  if (!row || !recording || recording.endedUtc === null || row.details.deletedUtc !== null) {
    throw fail(404, 'recording_not_found', 'There is no such recording.');
  }
  const ms = Date.parse(recording.endedUtc) - Date.parse(recording.startedUtc);
  return tone(Math.min(LONGEST_SECONDS, Math.max(0, Math.round(ms / 1000))));
}

// 8-bit mono PCM at 8 kHz.
export function tone(seconds: number): Buffer {
  const samples = Math.round(seconds * RATE);
  const wav = Buffer.alloc(44 + samples);
  wav.write('RIFF', 0, 'ascii');
  wav.writeUInt32LE(36 + samples, 4);
  wav.write('WAVEfmt ', 8, 'ascii');
  wav.writeUInt32LE(16, 16);
  wav.writeUInt16LE(1, 20);
  wav.writeUInt16LE(1, 22);
  wav.writeUInt32LE(RATE, 24);
  wav.writeUInt32LE(RATE, 28);
  wav.writeUInt16LE(1, 32);
  wav.writeUInt16LE(8, 34);
  wav.write('data', 36, 'ascii');
  wav.writeUInt32LE(samples, 40);
  for (let i = 0; i < samples; i += 1) {
    wav[44 + i] = 128 + Math.round(60 * Math.sin((2 * Math.PI * TONE_HZ * i) / RATE));
  }
  return wav;
}
