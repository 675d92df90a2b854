// The live call's record and the talk meter's arithmetic, apart from the store that holds them.
import type { KitCall } from '../kit';
import type { TalkTargetKind } from '../modes';

export interface LiveCallTarget {
  kind: TalkTargetKind;
  id: string;
  name: string;
}

export interface LiveCall {
  target: LiveCallTarget;
  sessionId: string;
  callType: string;
  callId: string;
  call: KitCall;
  wantVideo: boolean; // the member asked for video
  video: boolean; // the camera is on
  cameraUnavailable: boolean;
  joinedAt: number; // milliseconds
}

export interface JoinRequest {
  target: LiveCallTarget;
  sessionId: string;
  callType: string;
  callId: string;
  video: boolean;
}

export const NO_VIDEO_CLIENT = 'no video client';

export const isSameCall = (live: LiveCall | null, request: JoinRequest) =>
  live !== null && live.callType === request.callType && live.callId === request.callId;

export const sameTarget = (a: LiveCallTarget, b: LiveCallTarget) =>
  a.kind === b.kind && a.id === b.id && a.name === b.name;

// Seconds the member talked in one session: `base` from earlier joins, `meter` in the current one.
export interface TalkMeter {
  sessionId: string | null;
  base: number;
  meter: number;
}

export const NO_METER: TalkMeter = { sessionId: null, base: 0, meter: 0 };

// A re-join of the same session keeps counting; another session starts over.
export const meterForJoin = (meter: TalkMeter, sessionId: string): TalkMeter =>
  meter.sessionId === sessionId
    ? { sessionId, base: meter.base + meter.meter, meter: 0 }
    : { sessionId, base: 0, meter: 0 };

// Readings only ever raise the count, and only for the session of the live call.
export const meterReading = (
  meter: TalkMeter,
  liveSessionId: string | null,
  seconds: number,
): TalkMeter =>
  meter.sessionId !== null && meter.sessionId === liveSessionId && seconds > meter.meter
    ? { ...meter, meter: seconds }
    : meter;

export const talkSecondsIn = (meter: TalkMeter, sessionId: string) =>
  meter.sessionId === sessionId ? meter.base + meter.meter : 0;
