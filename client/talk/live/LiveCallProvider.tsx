// The one voice or video call of the whole client. It outlives the conversation screen: joins,
// camera switches and leaves run one after another, and leaving reports to the service only when
// no screen holds the call's session (that screen reports its own leaving).
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useAppSession } from '../../foundation/appSession/SessionProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { leaveTalk } from '../api';
import type { KitCall, VideoClient } from '../kit';
import {
  NO_METER,
  NO_VIDEO_CLIENT,
  isSameCall,
  meterForJoin,
  meterReading,
  sameTarget,
  talkSecondsIn,
  type JoinRequest,
  type LiveCall,
} from './liveCall';
import { useTalkMeter } from './useTalkMeter';

export type { JoinRequest, LiveCall, LiveCallTarget } from './liveCall';

export interface LiveCallValue {
  live: LiveCall | null;
  joining: boolean;
  error: string | null; // the last join's failure
  /** Resolves false when the call failed or the camera could not start. */
  join(request: JoinRequest): Promise<boolean>;
  /** Resolves false without a live call or when the camera could not start. */
  setVideo(on: boolean): Promise<boolean>;
  hangUp(): Promise<void>;
  clearError(): void;
  /** A conversation screen holds this session; returns the release. */
  attach(sessionId: string): () => void;
  /** Told the session id of every live call that ends; returns the unsubscribe. */
  subscribeEnded(listener: (sessionId: string) => void): () => void;
  reportTalkSeconds(seconds: number): void;
  talkSecondsOf(sessionId: string): number;
}

const LiveCallContext = createContext<LiveCallValue | null>(null);

export function useLiveCall(): LiveCallValue {
  const value = useContext(LiveCallContext);
  if (!value) throw new Error('useLiveCall must be used inside <LiveCallProvider>');
  return value;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

// Tries the camera; a camera that will not start is switched off again so no half-open device stays.
async function cameraStarted(call: KitCall): Promise<boolean> {
  try {
    await call.setCamera(true);
    return true;
  } catch {
    await call.setCamera(false).catch(() => undefined);
    return false;
  }
}

export function LiveCallProvider({
  videoClient,
  children,
}: {
  videoClient: VideoClient | null;
  children: ReactNode;
}) {
  const { token } = useAuth();
  const { sessionId: appSessionId } = useAppSession();
  const [live, setLiveState] = useState<LiveCall | null>(null);
  const [joining, setJoining] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const liveRef = useRef<LiveCall | null>(null);
  const chain = useRef<Promise<unknown>>(Promise.resolve());
  const attached = useRef(new Map<string, number>());
  const endedListeners = useRef(new Set<(sessionId: string) => void>());
  const meter = useRef(NO_METER);
  const context = useRef({ token, appSessionId, videoClient });
  useEffect(() => {
    context.current = { token, appSessionId, videoClient };
  });

  const setLive = useCallback((next: LiveCall | null) => {
    liveRef.current = next;
    setLiveState(next);
  }, []);

  // One chain for every call step; a failing step does not stop the ones after it.
  const enqueue = useCallback(<T,>(step: () => Promise<T>): Promise<T> => {
    const run = chain.current.then(step);
    chain.current = run.catch(() => undefined);
    return run;
  }, []);

  const leave = useCallback(
    async (entry: LiveCall, leaveProvider: boolean) => {
      if (liveRef.current === entry) setLive(null);
      if (leaveProvider && entry.call.state !== 'left') {
        await entry.call.leave().catch(() => undefined);
      }
      const { token: current, appSessionId: gameSessionId } = context.current;
      if (current && !attached.current.has(entry.sessionId)) {
        void leaveTalk(current, entry.sessionId, gameSessionId).catch(() => undefined);
      }
      for (const listener of [...endedListeners.current]) listener(entry.sessionId);
    },
    [setLive],
  );

  const leaveLive = useCallback(
    async (leaveProvider: boolean, onlyCall?: KitCall) => {
      const entry = liveRef.current;
      if (entry && (!onlyCall || entry.call === onlyCall)) await leave(entry, leaveProvider);
    },
    [leave],
  );

  const join = useCallback(
    (request: JoinRequest) =>
      enqueue(async () => {
        const current = liveRef.current;
        if (current && isSameCall(current, request)) {
          if (
            current.sessionId !== request.sessionId ||
            !sameTarget(current.target, request.target)
          ) {
            setLive({ ...current, sessionId: request.sessionId, target: request.target });
          }
          return true;
        }
        const client = context.current.videoClient;
        if (!client) {
          setError(NO_VIDEO_CLIENT);
          return false;
        }
        setJoining(true);
        setError(null);
        try {
          if (current) await leave(current, true);
          meter.current = meterForJoin(meter.current, request.sessionId);
          const call = client.call({ type: request.callType, id: request.callId });
          await call.setMicrophone(true);
          const video = request.video && (await cameraStarted(call));
          if (!request.video) await call.setCamera(false);
          if (call.state !== 'joined' && call.state !== 'joining') await call.join();
          setLive({
            ...request,
            call,
            wantVideo: request.video,
            video,
            cameraUnavailable: request.video && !video,
            joinedAt: Date.now(),
          });
          return video === request.video;
        } catch (failure) {
          setError(messageOf(failure));
          return false;
        } finally {
          setJoining(false);
        }
      }),
    [enqueue, leave, setLive],
  );

  const setVideo = useCallback(
    (on: boolean) =>
      enqueue(async () => {
        const current = liveRef.current;
        if (!current) return false;
        if (!on) await current.call.setCamera(false).catch(() => undefined);
        const started = on && (await cameraStarted(current.call));
        const latest = liveRef.current;
        if (latest?.call === current.call) {
          const cameraUnavailable = on ? !started : latest.cameraUnavailable;
          setLive({ ...latest, wantVideo: on, video: started, cameraUnavailable });
        }
        return on === started;
      }),
    [enqueue, setLive],
  );

  const hangUp = useCallback(() => enqueue(() => leaveLive(true)), [enqueue, leaveLive]);

  // The provider ended the call (elsewhere, or the service did): it is left already.
  const liveCall = live?.call;
  useEffect(() => {
    if (!liveCall) return;
    const check = () => {
      if (liveCall.state === 'left') void enqueue(() => leaveLive(false, liveCall));
    };
    check();
    return liveCall.subscribe(check);
  }, [liveCall, enqueue, leaveLive]);

  // A call belongs to the video client it was joined with; when that goes, so does the call.
  useEffect(() => () => void enqueue(() => leaveLive(true)), [videoClient, enqueue, leaveLive]);

  const attach = useCallback((sessionId: string) => {
    const counts = attached.current;
    counts.set(sessionId, (counts.get(sessionId) ?? 0) + 1);
    let released = false;
    return () => {
      if (released) return;
      released = true;
      const left = (counts.get(sessionId) ?? 1) - 1;
      if (left > 0) counts.set(sessionId, left);
      else counts.delete(sessionId);
    };
  }, []);

  const subscribeEnded = useCallback((listener: (sessionId: string) => void) => {
    const entry = (sessionId: string) => listener(sessionId);
    endedListeners.current.add(entry);
    return () => void endedListeners.current.delete(entry);
  }, []);

  const reportTalkSeconds = useCallback((seconds: number) => {
    meter.current = meterReading(meter.current, liveRef.current?.sessionId ?? null, seconds);
  }, []);

  const talkSecondsOf = useCallback(
    (sessionId: string) => talkSecondsIn(meter.current, sessionId),
    [],
  );

  useTalkMeter(live, reportTalkSeconds);

  const clearError = useCallback(() => setError(null), []);

  const value = useMemo<LiveCallValue>(
    () => ({
      live,
      joining,
      error,
      join,
      setVideo,
      hangUp,
      clearError,
      attach,
      subscribeEnded,
      reportTalkSeconds,
      talkSecondsOf,
    }),
    [
      live,
      joining,
      error,
      join,
      setVideo,
      hangUp,
      clearError,
      attach,
      subscribeEnded,
      reportTalkSeconds,
      talkSecondsOf,
    ],
  );
  return <LiveCallContext.Provider value={value}>{children}</LiveCallContext.Provider>;
}
