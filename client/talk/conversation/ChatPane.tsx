import { useEffect, useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSField } from '../../foundation/theme/KSField';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import type { ChannelRef, ChatClient, KitMessage } from '../kit';
import styles from './conversation.module.css';
import { useKitValue } from './useKitValue';

interface ChatPaneProps {
  client: ChatClient;
  channelRef: ChannelRef;
  /** Read-only: the provider could not be reached with fresh credentials. */
  offline: boolean;
  /** Before each message: make sure a session records it. */
  beforeSend(): Promise<void>;
  /** After each message, with the provider's creation time. */
  afterSend(sentUtc: string): void;
}

type Loading = { state: 'loading' } | { state: 'ready' } | { state: 'failed'; message: string };

// The plain chat of a conversation: its messages as they arrive and a field to write.
export function ChatPane({ client, channelRef, offline, beforeSend, afterSend }: ChatPaneProps) {
  const { t } = useTranslation();
  const channel = useMemo(
    () => client.channel(channelRef),
    [client, channelRef.type, channelRef.id], // eslint-disable-line react-hooks/exhaustive-deps
  );
  const messages = useKitValue(channel, (watched) => watched.messages);
  const [loading, setLoading] = useState<Loading>({ state: 'loading' });

  useEffect(() => {
    let gone = false;
    channel.watch().then(
      () => !gone && setLoading({ state: 'ready' }),
      (error: unknown) => !gone && setLoading({ state: 'failed', message: messageOf(error) }),
    );
    return () => {
      gone = true;
      void channel.stopWatching().catch(() => {});
    };
  }, [channel]);

  if (loading.state === 'loading' && messages.length === 0) {
    return <Spinner color={Colors.textSecondary} />;
  }
  return (
    <div className={styles.chat}>
      {loading.state === 'failed' && (
        <div role="alert">
          <KSText variant="caption" tone="secondary">
            {`${t('app.talk.chatFailed')} ${loading.message}`}
          </KSText>
        </div>
      )}
      {offline && (
        <KSText variant="caption" tone="secondary">
          {t('app.talk.offlineReadOnly')}
        </KSText>
      )}
      <div role="log" aria-label={t('app.screens.talkConversation')}>
        <ol className={styles.messages}>
          {messages.map((message) => (
            <MessageRow key={message.id} message={message} />
          ))}
        </ol>
      </div>
      <Composer
        disabled={offline}
        send={async (text) => {
          await beforeSend();
          const sent = await channel.send({ text });
          afterSend(sent.createdAt);
        }}
      />
    </div>
  );
}

// Lines the service writes (`ks_kind`) get their own wording with the full conversation view;
// until then only members' messages show.
function MessageRow({ message }: { message: KitMessage }) {
  if (message.deletedAt !== null || message.text === null) return null;
  if (typeof message.custom.ks_kind === 'string' && message.custom.ks_kind !== '') return null;
  return (
    <li className={styles.message}>
      <KSText variant="caption" tone="secondary">
        {message.user.name}
      </KSText>
      <KSText>{message.text}</KSText>
    </li>
  );
}

function Composer({ disabled, send }: { disabled: boolean; send(text: string): Promise<void> }) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = (event?: FormEvent) => {
    event?.preventDefault();
    const typed = text.trim();
    if (!typed || busy) return;
    setBusy(true);
    setError(null);
    send(typed).then(
      () => {
        setText('');
        setBusy(false);
      },
      (failure: unknown) => {
        // The typed text stays, so nothing is lost when sending fails.
        setError(`${t('app.talk.sendFailed')} ${messageOf(failure)}`);
        setBusy(false);
      },
    );
  };
  return (
    <form className={styles.composer} onSubmit={submit}>
      <KSField
        label={t('app.talk.message')}
        value={text}
        onChange={(event) => setText(event.target.value)}
        maxLength={5000}
        error={error}
        disabled={disabled}
      />
      <KSButton
        label={t('app.talk.send')}
        onPress={() => submit()}
        loading={busy}
        disabled={disabled || !text.trim()}
        compact
      />
    </form>
  );
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));
