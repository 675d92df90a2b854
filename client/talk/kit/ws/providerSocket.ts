import type { KitConnectionState, KitUser, TokenProvider, Unsubscribe } from '../types';

// One authenticated socket to the provider, shared by whatever rides on it (the chat client or the
// video client). It answers requests by `reqId`, hands server frames to listeners, and gets itself
// back after a drop or an expired token; riders re-watch and re-join when told it resumed.

export type ProviderFrame = Record<string, unknown> & { type: string };

/** A refusal from the provider: `code` as it sent it (`not_channel_member`, `call_ended`, ...). */
export class ProviderError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(message);
    this.name = 'ProviderError';
  }
}

export interface ProviderSocket {
  readonly state: KitConnectionState;
  readonly user: KitUser;
  /** Sends a frame with a fresh `reqId`; resolves with its `result`, rejects with ProviderError. */
  request<T = unknown>(type: string, fields?: Record<string, unknown>): Promise<T>;
  /** Server frames of one type (`message.new`, `call.ring`, `signal`, ...). */
  on(frameType: string, listener: (frame: ProviderFrame) => void): Unsubscribe;
  /** After a reconnect has connected again: the place to catch up, re-watch and re-join. */
  onResumed(listener: () => void): Unsubscribe;
  onState(listener: (state: KitConnectionState) => void): Unsubscribe;
  close(): Promise<void>;
}

export interface ProviderSocketOptions {
  url: string;
  apiKey: string;
  user: KitUser;
  tokenProvider: TokenProvider;
  /** Injected by node tests; the browser's WebSocket otherwise. */
  WebSocketImpl?: typeof WebSocket;
}
