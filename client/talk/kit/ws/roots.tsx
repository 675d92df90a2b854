import type { ReactNode } from 'react';
import type { ChatClient, VideoClient } from '../types';

// Being built: the roots that hand the clients to the kit's views.
export function ChatRoot(props: { client: ChatClient; className: string; children: ReactNode }) {
  return <div className={props.className}>{props.children}</div>;
}

export function VideoRoot(props: { client: VideoClient; children: ReactNode }) {
  return <>{props.children}</>;
}
