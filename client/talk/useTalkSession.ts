// The talk session of one conversation screen: opened when the screen opens, kept alive by a
// heartbeat, switched between chat, voice and video, ended, and left when the screen closes.
// Every answer acts only on the session it was asked for: once the screen closed, changed target
// or holds another session, a late answer is dropped.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useAppSession } from '../foundation/appSession/SessionProvider';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { errorLine } from '../foundation/transport';
import { useOptionalIdentity } from '../resonance/identity/IdentityProvider';
import { isLocalIdentity } from '../resonance/identity/identityRecord';
import * as api from './api';
import { reportLeaving, useHeldSession } from './heldSession';
import { useLiveCall } from './live/LiveCallProvider';
import { isSpokenMode, parseOpenMode, type TalkMode, type TalkTargetKind } from './modes';
import type { OpenedConversation, ProviderRef, TalkSession } from './records';

export const TALK_HEARTBEAT_MS = 30_000;

export interface TalkSessionValue {
  opened: OpenedConversation | null;
  session: TalkSession | null;
  mode: TalkMode;
  call: ProviderRef | null; // the provider call to join in a spoken mode
  error: string | null;
  starting: boolean;
  start(): Promise<void>;
  setMode(mode: TalkMode): Promise<void>;
  /** Before a chat message is sent: makes sure a session records it. */
  ensureForMessage(): Promise<void>;
  /** After a chat message was sent, with its send time. */
  noteWrote(sentUtc?: string): Promise<void>;
  /** Ends the session for everyone; resolves with the ended session, or null on failure. */
  end(): Promise<TalkSession | null>;
  setTranscription(on: boolean): Promise<void>;
  setRecording(on: boolean): Promise<void>;
  adopt(session: TalkSession): void;
  refresh(): Promise<void>;
}

const withoutSession = (opened: OpenedConversation | null) =>
  opened && { ...opened, session: null, call: null };

export function useTalkSession(
  targetKind: TalkTargetKind,
  targetId: string,
  initialMode: TalkMode,
): TalkSessionValue {
  const { token } = useAuth();
  const selected = useOptionalIdentity()?.selected ?? null;
  const { sessionId: gameSessionId } = useAppSession();
  const { locale, t } = useTranslation();
  const { live, attach, subscribeEnded, talkSecondsOf, hangUp } = useLiveCall();
  const identityId = selected && !isLocalIdentity(selected) ? selected.id : null;

  const [opened, setOpened] = useState<OpenedConversation | null>(null);
  const [session, setSession] = useState<TalkSession | null>(null);
  const [call, setCall] = useState<ProviderRef | null>(null);
  const [mode, setModeState] = useState<TalkMode>(initialMode);
  const [error, setError] = useState<string | null>(null);
  const [starting, setStarting] = useState(false);
  const { heldId, heldNow, hold, talkSeconds } = useHeldSession(talkSecondsOf);
  const modeNow = useRef<TalkMode>(initialMode);
  const scope = useRef(0); // moves on when the screen closes or changes target
  const startingNow = useRef(false);
  const latest = useRef({
    token,
    identityId,
    gameSessionId,
    locale,
    t,
    live,
    targetKind,
    targetId,
  });
  useEffect(() => {
    latest.current = { token, identityId, gameSessionId, locale, t, live, targetKind, targetId };
  });

  // What a service call needs; null without a token or with an identity only this device knows.
  const context = useCallback(() => {
    const now = latest.current;
    if (!now.token || !now.identityId) return null;
    const target = { targetKind: now.targetKind, targetId: now.targetId };
    const opening = {
      ...target,
      gameSessionId: now.gameSessionId,
      identityId: now.identityId,
      language: now.locale,
    };
    return { token: now.token, target, opening, at: scope.current };
  }, []);

  const changeMode = useCallback((next: TalkMode) => {
    modeNow.current = next;
    setModeState(next);
  }, []);

  const adoptOpened = useCallback(
    (next: OpenedConversation) => {
      setOpened(next);
      setSession(next.session);
      setCall(next.call);
      hold(next.session?.id ?? null);
    },
    [hold],
  );

  const hangUpIfLive = useCallback(
    (id: string) => {
      if (latest.current.live?.sessionId === id) void hangUp();
    },
    [hangUp],
  );

  // The session is over (ended or gone): back to chat without one.
  const dropSession = useCallback(
    (id: string) => {
      hold(null);
      setSession(null);
      setCall(null);
      setOpened(withoutSession);
      if (isSpokenMode(modeNow.current)) changeMode('Text');
      hangUpIfLive(id);
    },
    [hold, changeMode, hangUpIfLive],
  );

  const failed = useCallback(
    (failure: unknown) => setError(errorLine(failure, latest.current.t)),
    [],
  );

  const beat = useCallback(async () => {
    const ctx = context();
    if (!ctx) return;
    const id = heldNow();
    const current = () => scope.current === ctx.at && heldNow() === id;
    if (!id) {
      // Someone else may have started a conversation meanwhile.
      const next = await api
        .openTalk(ctx.token, ctx.opening, parseOpenMode(modeNow.current))
        .catch(() => null);
      if (next && current()) adoptOpened(next);
      return;
    }
    try {
      const next = await api.talkHeartbeat(ctx.token, {
        gameSessionId: ctx.opening.gameSessionId,
        sessionId: id,
        mode: modeNow.current,
        talkSeconds: talkSeconds(id),
      });
      if (!current()) return;
      setSession(next);
      setError(null);
    } catch (failure) {
      if (api.isTalkSessionGone(failure) && current()) dropSession(id);
    }
  }, [context, adoptOpened, talkSeconds, dropSession, heldNow]);

  // Opening, the heartbeat and leaving belong to one screen on one target.
  useEffect(() => {
    const ctx = context();
    if (ctx) {
      api.openTalk(ctx.token, ctx.opening, parseOpenMode(modeNow.current)).then(
        (next) => scope.current === ctx.at && adoptOpened(next),
        (failure) => scope.current === ctx.at && failed(failure),
      );
    }
    const timer = setInterval(() => void beat(), TALK_HEARTBEAT_MS);
    return () => {
      scope.current += 1;
      clearInterval(timer);
      if (ctx) {
        const { live: running, gameSessionId: game } = latest.current;
        reportLeaving(ctx.token, ctx.target, heldNow(), running?.sessionId ?? null, game);
      }
      hold(null);
      setOpened(null);
      setSession(null);
      setCall(null);
      setError(null);
    };
  }, [targetKind, targetId, token, identityId, context, adoptOpened, failed, beat, hold, heldNow]);

  // While the screen holds a session, the live call leaves the leaving report to the screen.
  useEffect(() => (heldId ? attach(heldId) : undefined), [heldId, attach]);

  // The held session's call ended while the screen showed it: back to chat, and say so.
  useEffect(
    () =>
      subscribeEnded((endedId) => {
        if (endedId !== heldNow() || !isSpokenMode(modeNow.current)) return;
        changeMode('Text');
        void beat();
      }),
    [subscribeEnded, changeMode, beat, heldNow],
  );

  const start = useCallback(async () => {
    const ctx = context();
    if (!ctx || startingNow.current) return;
    startingNow.current = true;
    setStarting(true);
    try {
      const mode = parseOpenMode(modeNow.current);
      const next = await api.openTalk(ctx.token, ctx.opening, mode, true);
      if (scope.current === ctx.at) adoptOpened(next);
    } catch (failure) {
      if (scope.current === ctx.at) failed(failure);
    } finally {
      startingNow.current = false;
      setStarting(false);
    }
  }, [context, adoptOpened, failed]);

  const setMode = useCallback(
    async (next: TalkMode) => {
      changeMode(next);
      const id = heldNow();
      if (next === 'Text' && id) hangUpIfLive(id);
      const ctx = context();
      if (!ctx || !id) return;
      const current = () => scope.current === ctx.at && heldNow() === id;
      try {
        const beat = { gameSessionId: ctx.opening.gameSessionId, sessionId: id, mode: next };
        const updated = await api.talkHeartbeat(ctx.token, {
          ...beat,
          talkSeconds: talkSeconds(id),
        });
        if (!current()) return;
        setSession(updated);
        if (!isSpokenMode(next)) return;
        const reopened = await api.openTalk(ctx.token, ctx.opening, parseOpenMode(next));
        if (!current() || modeNow.current !== next) return;
        setOpened(reopened);
        setCall(reopened.call);
      } catch (failure) {
        if (!current()) return;
        if (api.isTalkSessionGone(failure)) dropSession(id);
        else failed(failure);
      }
    },
    [context, changeMode, hangUpIfLive, talkSeconds, dropSession, failed, heldNow],
  );

  const ensureForMessage = useCallback(async () => {
    const ctx = context();
    if (!ctx || heldNow()) return;
    const next = await api.ensureConversation(ctx.token, ctx.opening).catch(() => null);
    if (next && scope.current === ctx.at && heldNow() === null) adoptOpened(next);
  }, [context, adoptOpened, heldNow]);

  const noteWrote = useCallback(
    async (sentUtc?: string) => {
      const ctx = context();
      if (!ctx) return;
      const { identityId: writer, gameSessionId: game } = ctx.opening;
      await api.talkWrote(ctx.token, ctx.target, writer, game, sentUtc).catch(() => undefined);
    },
    [context],
  );

  const end = useCallback(async () => {
    const ctx = context();
    const id = heldNow();
    if (!ctx || !id) return null;
    const current = () => scope.current === ctx.at && heldNow() === id;
    try {
      const ended = await api.endTalkSession(ctx.token, id);
      if (current()) {
        dropSession(id);
        changeMode('Text');
      } else hangUpIfLive(id);
      return ended;
    } catch (failure) {
      if (current()) failed(failure);
      return null;
    }
  }, [context, dropSession, changeMode, hangUpIfLive, failed, heldNow]);

  // A change to the held session whose answer is the session as it now stands.
  const changeSession = useCallback(
    async (change: (token: string, id: string) => Promise<TalkSession>) => {
      const ctx = context();
      const id = heldNow();
      if (!ctx || !id) return;
      const current = () => scope.current === ctx.at && heldNow() === id;
      try {
        const next = await change(ctx.token, id);
        if (current()) setSession(next);
      } catch (failure) {
        if (current()) failed(failure);
      }
    },
    [context, failed, heldNow],
  );

  const setTranscription = useCallback(
    (on: boolean) => changeSession((tok, id) => api.setTalkTranscription(tok, id, on)),
    [changeSession],
  );

  const setRecording = useCallback(
    (on: boolean) =>
      changeSession((tok, id) => (on ? api.startRecording(tok, id) : api.stopRecording(tok, id))),
    [changeSession],
  );

  const adopt = useCallback(
    (next: TalkSession) => {
      hold(next.id);
      setSession(next);
    },
    [hold],
  );

  return useMemo(
    () => ({
      opened,
      session,
      mode,
      call,
      error,
      starting,
      start,
      setMode,
      ensureForMessage,
      noteWrote,
      end,
      setTranscription,
      setRecording,
      adopt,
      refresh: beat,
    }),
    [
      opened,
      session,
      mode,
      call,
      error,
      starting,
      start,
      setMode,
      ensureForMessage,
      noteWrote,
      end,
      setTranscription,
      setRecording,
      adopt,
      beat,
    ],
  );
}
