// The frame of the talk screens: it asks for the provider connection, waits for it, and hands the
// screens the kit's chat and video roots once both clients are there. Without them (failed,
// unavailable, offline) the screens show why on their own.
import { useEffect, type ReactNode } from 'react';
import { ScreenErrorBoundary } from '../foundation/errors/ScreenErrorBoundary';
import { GroundScreen } from '../foundation/theme/GroundScreen';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors, Spacing } from '../foundation/theme/tokens';
import { useTalk } from './TalkProvider';

export const CHAT_THEME_CLASS = 'ks-chat-theme';

export function TalkArea({ children }: { children: ReactNode }) {
  const { status, connect, chatClient, videoClient, kit } = useTalk();
  useEffect(() => connect(), [connect]);

  if (status === 'idle' || status === 'connecting') {
    return (
      <GroundScreen>
        <main
          aria-busy="true"
          style={{ display: 'flex', justifyContent: 'center', paddingTop: Spacing.five }}
        >
          <Spinner color={Colors.textSecondary} />
        </main>
      </GroundScreen>
    );
  }
  if (!kit || !chatClient || !videoClient) return <>{children}</>;
  const { ChatRoot, VideoRoot } = kit;
  return (
    <VideoRoot client={videoClient}>
      <ScreenErrorBoundary titleKey="app.talk.chatFailed">
        <ChatRoot client={chatClient} className={CHAT_THEME_CLASS}>
          {children}
        </ChatRoot>
      </ScreenErrorBoundary>
    </VideoRoot>
  );
}
