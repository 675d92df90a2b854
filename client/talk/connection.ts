// One connection to the conversation provider: credentials from the service (or, while it cannot be
// reached, the cached ones of the same identity), the chat user, and the video client for calls.
import { fetchTalkToken } from './api';
import { providerEndpoint } from './endpoint';
import type { ChatClient, KitUser, TalkKit, TokenProvider, VideoClient } from './kit';
import { loadTalkCache, saveTalkCache } from './talkCache';

export interface ConnectionRequest {
  token: string;
  identity: KitUser; // the selected identity: its id, name and picture
  videoSupported: boolean;
  loadKit(): Promise<TalkKit>;
  tokenProvider: TokenProvider;
}

// What one attempt made, so that its teardown can undo it whether or not it was published.
export interface Attempt {
  cancelled: boolean;
  chat: ChatClient | null;
  video: VideoClient | null;
}

export interface Connection {
  status: 'connected' | 'offline';
  kit: TalkKit;
  chatClient: ChatClient;
  videoClient: VideoClient | null;
  userId: string;
}

export const newAttempt = (): Attempt => ({ cancelled: false, chat: null, video: null });

async function credentialsFor({ token, identity }: ConnectionRequest) {
  const cached = loadTalkCache();
  try {
    const fresh = await fetchTalkToken(token, identity.id);
    const { apiKey, userId } = fresh;
    saveTalkCache({
      apiKey,
      userId,
      identityId: identity.id,
      name: identity.name,
      image: identity.image,
    });
    return { ...fresh, fresh: true };
  } catch (failure) {
    if (cached?.identityId !== identity.id) throw failure;
    return { apiKey: cached.apiKey, userId: cached.userId, iceServers: [], fresh: false };
  }
}

// Resolves null once the attempt was cancelled; a failure rejects.
export async function openConnection(
  request: ConnectionRequest,
  attempt: Attempt,
): Promise<Connection | null> {
  const { apiKey, userId, iceServers, fresh } = await credentialsFor(request);
  if (attempt.cancelled) return null;
  const kit = await request.loadKit();
  if (attempt.cancelled) return null;
  const endpoint = providerEndpoint({ iceServers });
  const chat = kit.chatClient(apiKey, endpoint);
  attempt.chat = chat;
  const user = { ...request.identity, id: userId };
  if (chat.user && chat.user.id !== userId) await chat.disconnectUser();
  try {
    await chat.connectUser(user, request.tokenProvider);
  } catch (failure) {
    // With cached credentials the service is out of reach, so the provider may be too: the chat
    // shows what it has and sends nothing until a fresh connection.
    if (fresh) throw failure;
  }
  if (attempt.cancelled) return null;
  // Calls need a token the service just handed out, and a web view that can run them.
  const video =
    fresh && request.videoSupported
      ? kit.createVideoClient(
          {
            apiKey,
            user,
            userType: 'authenticated',
            tokenProvider: request.tokenProvider,
            rejectCallWhenBusy: true,
          },
          endpoint,
        )
      : null;
  attempt.video = video;
  return {
    status: fresh ? 'connected' : 'offline',
    kit,
    chatClient: chat,
    videoClient: video,
    userId,
  };
}

export async function closeConnection(attempt: Attempt): Promise<void> {
  await attempt.chat?.disconnectUser().catch(() => undefined);
  await attempt.video?.disconnect().catch(() => undefined);
}
