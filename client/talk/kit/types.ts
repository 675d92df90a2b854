import type { ComponentType, ReactNode } from 'react';

// The one interface between the app and the conversation provider. Everything outside this folder
// speaks only to these types, so another provider can sit behind them.

export interface KitUser {
  id: string;
  name: string;
  image: string | null;
}

/** Gives a fresh provider token; asked again whenever the provider refuses or expires one. */
export type TokenProvider = () => Promise<string>;

export interface ChannelRef {
  type: string;
  id: string;
}

export interface CallRef {
  type: string;
  id: string;
}

export interface KitAttachment {
  type: string;
  url: string;
  thumbUrl?: string;
  title?: string;
}

export interface KitMessage {
  id: string;
  channel: ChannelRef;
  /** Null once deleted. */
  text: string | null;
  user: KitUser;
  attachments: KitAttachment[];
  /** Custom fields; `ks_*` ones only ever come from the service. */
  custom: Record<string, unknown>;
  createdAt: string;
  updatedAt: string | null;
  deletedAt: string | null;
}

export interface OutgoingMessage {
  text: string;
  attachments?: KitAttachment[];
  custom?: Record<string, unknown>;
}

/** `reconnecting`: the socket dropped and the kit is getting it back (with backoff). */
export type KitConnectionState = 'disconnected' | 'connecting' | 'connected' | 'reconnecting';

export type Unsubscribe = () => void;

export interface ChatChannel {
  readonly ref: ChannelRef;
  /** Oldest first; holds what has been watched, paged in or has arrived live. */
  readonly messages: readonly KitMessage[];
  /** Older messages exist beyond the oldest one held. */
  readonly hasMore: boolean;
  readonly watching: boolean;
  /** Starts watching: the newest page, then live messages; after a reconnect it catches up. */
  watch(): Promise<void>;
  stopWatching(): Promise<void>;
  /** Pages in older messages; resolves with how many arrived. */
  loadOlder(): Promise<number>;
  /** Resolves with the message as the provider stored it (its `createdAt` is the send time). */
  send(message: OutgoingMessage): Promise<KitMessage>;
  deleteMessage(messageId: string): Promise<KitMessage>;
  /** Called after any change of `messages`, `hasMore` or `watching`. */
  subscribe(listener: () => void): Unsubscribe;
}

export interface ChatClient {
  readonly apiKey: string;
  /** The connected user; kept when a connection attempt fails so the caller can tell who it was. */
  readonly user: KitUser | null;
  readonly state: KitConnectionState;
  connectUser(user: KitUser, tokenProvider: TokenProvider): Promise<void>;
  disconnectUser(): Promise<void>;
  /** One instance per channel. */
  channel(ref: ChannelRef): ChatChannel;
  /** Every new message of every channel the user is a member of, watched or not. */
  onMessage(listener: (message: KitMessage) => void): Unsubscribe;
  /** Called after `state` or `user` changes. */
  subscribe(listener: () => void): Unsubscribe;
}

export type CallState = 'idle' | 'ringing' | 'joining' | 'joined' | 'left';

export type RejectReason = 'decline' | 'busy';

export interface CallParticipant {
  userId: string;
  name: string;
  image: string | null;
  isLocal: boolean;
  speaking: boolean;
  isDominantSpeaker: boolean;
  /** The provider lets this participant send audio. */
  sendAudioAllowed: boolean;
  audioOn: boolean;
  videoOn: boolean;
  audioStream: MediaStream | null;
  videoStream: MediaStream | null;
  /** Local choice: this participant's audio plays here. */
  remoteAudioEnabled: boolean;
  joinedAt: string | null;
}

export interface CallEvent {
  /** Stamped by the provider, never by the sender. */
  userId: string;
  name: string;
  data: unknown;
}

export interface KitCall {
  readonly ref: CallRef;
  readonly state: CallState;
  /** The call's custom data as the service registered it (`ks_target_kind`, `ks_target_id`, ...). */
  readonly custom: Record<string, unknown>;
  /** The call's settings start with the camera on. */
  readonly cameraStartsOn: boolean;
  /** Who rang, while `state` is `ringing`. */
  readonly ringingFrom: KitUser | null;
  readonly participants: readonly CallParticipant[];
  readonly localParticipant: CallParticipant | null;
  readonly dominantSpeaker: CallParticipant | null;
  readonly microphoneOn: boolean;
  readonly cameraOn: boolean;
  /** The provider lets the local user send audio; while false the microphone stays held. */
  readonly sendAudioAllowed: boolean;
  join(): Promise<void>;
  leave(): Promise<void>;
  reject(reason: RejectReason): Promise<void>;
  /** Fail (reject) when the device refuses or does not answer in time. */
  setMicrophone(on: boolean): Promise<void>;
  setCamera(on: boolean): Promise<void>;
  /** Plays or silences one remote participant's audio here only. */
  setRemoteAudio(userId: string, enabled: boolean): void;
  sendEvent(name: string, data?: unknown): Promise<void>;
  onEvent(listener: (event: CallEvent) => void): Unsubscribe;
  /** Called after any change of state, participants, tracks or speaking. */
  subscribe(listener: () => void): Unsubscribe;
}

export interface VideoClientOptions {
  apiKey: string;
  user: KitUser;
  userType: 'authenticated';
  tokenProvider: TokenProvider;
  /** Answer a ring with "busy" while another call is joined. */
  rejectCallWhenBusy: boolean;
}

export interface VideoClient {
  readonly user: KitUser;
  readonly state: KitConnectionState;
  /** One instance per call. */
  call(ref: CallRef): KitCall;
  /** Calls this client knows of (ringing, joining, joined), for the incoming-call overlay. */
  readonly calls: readonly KitCall[];
  disconnect(): Promise<void>;
  /** Called after `calls` or `state` changes (including a call starting to ring). */
  subscribe(listener: () => void): Unsubscribe;
}

/** Where the provider is and how peers reach each other; handed out with the talk credentials. */
export interface KitEndpoint {
  /** The provider's WebSocket address. */
  url: string;
  iceServers: RTCIceServer[];
}

export interface TalkKit {
  /** One chat client per application key. */
  chatClient(apiKey: string, endpoint: KitEndpoint): ChatClient;
  createVideoClient(options: VideoClientOptions, endpoint: KitEndpoint): VideoClient;
  /** Dark chat theme; `className` carries "ks-chat-theme" for the app's own styling. */
  ChatRoot: ComponentType<{ client: ChatClient; className: string; children: ReactNode }>;
  VideoRoot: ComponentType<{ client: VideoClient; children: ReactNode }>;
}
