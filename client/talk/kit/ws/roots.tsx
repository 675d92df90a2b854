import { createContext, useContext, type ReactNode } from 'react';
import type { ChatClient, VideoClient } from '../types';

// The roots hand the clients to whatever kit views sit below them.

const ChatClientContext = createContext<ChatClient | null>(null);
const VideoClientContext = createContext<VideoClient | null>(null);

export function ChatRoot(props: { client: ChatClient; className: string; children: ReactNode }) {
  return (
    <ChatClientContext.Provider value={props.client}>
      <div className={props.className} data-theme="dark">
        {props.children}
      </div>
    </ChatClientContext.Provider>
  );
}

export function VideoRoot(props: { client: VideoClient; children: ReactNode }) {
  return (
    <VideoClientContext.Provider value={props.client}>{props.children}</VideoClientContext.Provider>
  );
}

/** The chat client of the nearest `ChatRoot`; null outside one. */
export function useKitChatClient(): ChatClient | null {
  return useContext(ChatClientContext);
}

/** The video client of the nearest `VideoRoot`; null outside one. */
export function useKitVideoClient(): VideoClient | null {
  return useContext(VideoClientContext);
}
