import { useEffect } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { GroundScreen } from '../../foundation/theme/GroundScreen';
import { GroundScroll } from '../../foundation/theme/GroundScroll';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { ScreenHeader } from '../../foundation/theme/ScreenHeader';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import terms from '../../resonance/terms/terms.module.css';
import { isSpokenMode, isVideoMode, type TalkMode, type TalkTargetKind } from '../modes';
import { useTalk } from '../TalkProvider';
import { useTalkSession } from '../useTalkSession';
import { CallPane } from './CallPane';
import { ChatPane } from './ChatPane';
import styles from './conversation.module.css';
import { ModeChips } from './ModeChips';

interface ConversationScreenProps {
  kind: TalkTargetKind;
  targetId: string;
  initialMode: TalkMode;
}

// "/talk/conversation": chat, voice or video with one connection or circle, in one talk session.
export function ConversationScreen({ kind, targetId, initialMode }: ConversationScreenProps) {
  const { t } = useTranslation();
  const talk = useTalk();
  const hook = useTalkSession(kind, targetId, initialMode);
  const { connect } = talk;
  useEffect(() => connect(), [connect]);

  const title =
    hook.opened?.targetName || hook.session?.targetName || t('app.screens.talkConversation');
  const header = (
    <ScreenHeader
      title={title}
      caption={hook.session ? undefined : t('app.talk.noConversation')}
      back
      fallbackHref="/"
    />
  );
  return (
    <GroundScreen header={header}>
      <GroundScroll>
        <main className={terms.screen}>
          {!hook.session && (
            <div className={styles.actions}>
              <KSButton
                label={t('app.talk.newConversation')}
                onPress={() => void hook.start()}
                loading={hook.starting}
                compact
              />
            </div>
          )}
          <ModeChips
            mode={hook.mode}
            callsPossible={talk.videoSupported}
            disabled={!hook.opened}
            onSelect={(mode) => void hook.setMode(mode)}
          />
          <Body kind={kind} targetId={targetId} talk={talk} hook={hook} />
        </main>
      </GroundScroll>
    </GroundScreen>
  );
}

interface BodyProps {
  kind: TalkTargetKind;
  targetId: string;
  talk: ReturnType<typeof useTalk>;
  hook: ReturnType<typeof useTalkSession>;
}

function Body({ kind, targetId, talk, hook }: BodyProps) {
  const { t } = useTranslation();
  if (talk.status === 'unavailable' || talk.status === 'failed') {
    const key = talk.status === 'unavailable' ? 'app.talk.notConfigured' : 'app.talk.connectFailed';
    return <Problem line={t(key)} detail={talk.error} />;
  }
  if (hook.error) return <Problem line={hook.error} detail={null} />;
  const ready = (talk.status === 'connected' || talk.status === 'offline') && hook.opened;
  if (!ready || !talk.chatClient) return <Spinner color={Colors.textSecondary} />;
  if (!isSpokenMode(hook.mode)) {
    const channel = hook.opened?.channel;
    if (!channel) return <Spinner color={Colors.textSecondary} />;
    return (
      <ChatPane
        client={talk.chatClient}
        channelRef={channel}
        offline={talk.status === 'offline'}
        beforeSend={hook.ensureForMessage}
        afterSend={hook.noteWrote}
      />
    );
  }
  if (!hook.session) return <KSText tone="secondary">{t('app.talk.startToCall')}</KSText>;
  if (!hook.call) {
    return (
      <>
        <Spinner color={Colors.textSecondary} />
        <KSText center tone="secondary">
          {t('app.talk.startingCall')}
        </KSText>
      </>
    );
  }
  return (
    <CallPane
      target={{ kind, id: targetId, name: hook.opened?.targetName ?? '' }}
      sessionId={hook.session.id}
      call={hook.call}
      video={isVideoMode(hook.mode)}
      onHangUp={() => void hook.setMode('Text')}
    />
  );
}

function Problem({ line, detail }: { line: string; detail: string | null }) {
  return (
    <div role="alert">
      <KSText>{line}</KSText>
      {detail && (
        <KSText variant="caption" tone="secondary">
          {detail}
        </KSText>
      )}
    </div>
  );
}
