// The client's connection to the conversation provider, for the selected identity. It connects
// once talk is wanted (a talk screen opened, or this identity has talked here before), one step
// after another on a single chain, so a teardown always finishes before the next connection.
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
import { useTranslation } from '../foundation/i18n/I18nProvider';
import type { Translate } from '../foundation/i18n/translate';
import { useAuth } from '../foundation/session/AuthProvider';
import { ApiError, errorLine, subscribeOffline } from '../foundation/transport';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import { isLocalIdentity } from '../resonance/identity/identityRecord';
import { fetchTalkToken, isTalkUnavailable } from './api';
import { VIDEO_SUPPORTED } from './callSupport';
import { closeConnection, newAttempt, openConnection, type Connection } from './connection';
import { loadTalkKit, type ChatClient, type TalkKit, type VideoClient } from './kit';
import { LiveCallAudio } from './live/LiveCallAudio';
import { LiveCallProvider } from './live/LiveCallProvider';
import { loadTalkCache, saveTalkCache } from './talkCache';

export type TalkStatus = 'idle' | 'connecting' | 'connected' | 'offline' | 'unavailable' | 'failed';

export interface TalkValue {
  status: TalkStatus;
  error: string | null;
  chatClient: ChatClient | null;
  videoClient: VideoClient | null;
  userId: string | null;
  videoSupported: boolean;
  /** The loaded kit, for its roots; null until the first connection loaded it. */
  kit: TalkKit | null;
  /** Makes talk wanted; after a failed connection, tries again. */
  connect(): void;
}

interface Published {
  status: TalkStatus;
  error: string | null;
  connection: Connection | null;
}

const IDLE: Published = { status: 'idle', error: null, connection: null };

const TalkContext = createContext<TalkValue | null>(null);

export function useTalk(): TalkValue {
  const value = useContext(TalkContext);
  if (!value) throw new Error('useTalk must be used inside <TalkProvider>');
  return value;
}

const failureText = (failure: unknown, t: Translate) =>
  failure instanceof ApiError || !(failure instanceof Error)
    ? errorLine(failure, t)
    : failure.message;

export function TalkProvider({
  children,
  loadKit = loadTalkKit,
  videoSupported = VIDEO_SUPPORTED,
}: {
  children: ReactNode;
  loadKit?: () => Promise<TalkKit>;
  videoSupported?: boolean;
}) {
  const { status: signIn, token } = useAuth();
  const { selected } = useIdentity();
  const { t } = useTranslation();
  const [wanted, setWanted] = useState(false);
  const [round, setRound] = useState(0); // moves on to connect again while wanted
  const [published, setPublished] = useState(IDLE);
  const chain = useRef<Promise<void>>(Promise.resolve());
  const latest = useRef({ token, selected, t, status: published.status });
  useEffect(() => {
    latest.current = { token, selected, t, status: published.status };
  });

  const identityId = selected && !isLocalIdentity(selected) ? selected.id : null;
  const eligible = signIn === 'signedIn' && Boolean(token) && identityId !== null;

  // Asked by the provider whenever it needs a fresh token, for whoever is signed in by then.
  const tokenProvider = useCallback(async () => {
    const { token: current, selected: identity } = latest.current;
    if (!current || !identity) throw new Error('signed out');
    return (await fetchTalkToken(current, identity.id)).token;
  }, []);

  // A member who has talked here before as this identity stays reachable for calls.
  const talkedBefore = useMemo(
    () => identityId !== null && loadTalkCache()?.identityId === identityId,
    [identityId],
  );
  const wantedNow = wanted || talkedBefore;

  useEffect(() => {
    if (signIn === 'signedOut') saveTalkCache(null);
  }, [signIn]);

  useEffect(() => {
    const { token: current, selected: identity } = latest.current;
    if (!eligible || !wantedNow || !current || !identity) return;
    const attempt = newAttempt();
    const request = {
      token: current,
      identity: { id: identity.id, name: identity.name, image: identity.imageUrl },
      videoSupported,
      loadKit,
      tokenProvider,
    };
    chain.current = chain.current.then(async () => {
      if (attempt.cancelled) return;
      setPublished({ ...IDLE, status: 'connecting' });
      try {
        const connection = await openConnection(request, attempt);
        if (connection && !attempt.cancelled) {
          setPublished({ status: connection.status, error: null, connection });
        }
      } catch (failure) {
        if (attempt.cancelled) return;
        const status = isTalkUnavailable(failure) ? 'unavailable' : 'failed';
        setPublished({ status, error: failureText(failure, latest.current.t), connection: null });
      }
    });
    return () => {
      attempt.cancelled = true;
      setPublished(IDLE);
      chain.current = chain.current.then(() => closeConnection(attempt));
    };
  }, [eligible, wantedNow, identityId, round, videoSupported, loadKit, tokenProvider]);

  // Connected from the cache while the service was out of reach: once it answers again, connect
  // afresh for sending and calls.
  useEffect(
    () =>
      subscribeOffline((offline) => {
        if (!offline && latest.current.status === 'offline') setRound((n) => n + 1);
      }),
    [],
  );

  const connect = useCallback(() => {
    setWanted(true);
    if (latest.current.status === 'failed') setRound((n) => n + 1);
  }, []);

  const { connection } = published;
  const videoClient = connection?.videoClient ?? null;
  const value = useMemo<TalkValue>(
    () => ({
      status: published.status,
      error: published.error,
      chatClient: connection?.chatClient ?? null,
      videoClient,
      userId: connection?.userId ?? null,
      videoSupported,
      kit: connection?.kit ?? null,
      connect,
    }),
    [published, connection, videoClient, videoSupported, connect],
  );

  // The call-wide pieces sit beside the screens rather than around them, so the screens are not
  // mounted afresh whenever a video client comes or goes.
  const VideoRoot = connection?.kit.VideoRoot;
  return (
    <TalkContext.Provider value={value}>
      <LiveCallProvider videoClient={videoClient}>
        {children}
        {VideoRoot && videoClient && (
          <VideoRoot client={videoClient}>
            <LiveCallAudio />
          </VideoRoot>
        )}
      </LiveCallProvider>
    </TalkContext.Provider>
  );
}
