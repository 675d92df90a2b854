import { useContext, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { screenAddress } from '../foundation/navigation/screenAddress';
import { CanGoBackContext } from '../foundation/theme/BackButton';
import { IconButton } from '../foundation/theme/IconButton';
import { IdentityAvatar } from '../foundation/theme/IdentityAvatar';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { CompareConnection } from '../resonance/open/CompareConnection';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { useOneAction } from '../resonance/terms/useOneAction';
import { CONNECTIONS_TAB, connectionAddress, connectionId } from './addresses';
import { BlockSheet } from './BlockSheet';
import { ConnectionFrame } from './ConnectionFrame';
import styles from './connections.module.css';
import { useConnections } from './ConnectionsProvider';
import type { Connection } from './records';
import { otherName, statusLine } from './rowTexts';
import { useLoaded } from './useLoaded';

// "/connection/[id]": one connection, what can be done with it, and the way to block and report.
export function ConnectionScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { items, load } = useConnections();
  const full = useLoaded(() => load(connectionId(id)));
  const listed = items.find((item) => item.id === id);
  // The list is kept current by every write; the full record adds what lists leave out.
  const record: Connection | null = listed
    ? {
        ...listed,
        tags: full.data?.tags ?? listed.tags,
        sharing: full.data?.sharing ?? listed.sharing,
      }
    : full.data;
  const gear = (
    <IconButton
      icon="gear"
      label={t('app.connections.connection.settings')}
      onPress={() => void navigate(connectionAddress(id, '/settings'))}
    />
  );
  return (
    <ConnectionFrame
      title={t('app.screens.connection')}
      fallbackHref={CONNECTIONS_TAB}
      actions={gear}
    >
      {record ? (
        <ConnectionBody connection={record} onAccepted={full.replace} />
      ) : full.error ? (
        <ErrorLine line={full.error} />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}

interface BodyProps {
  connection: Connection;
  onAccepted(record: Connection): void; // the full answer, so the screen keeps its history
}

function ConnectionBody({ connection, onAccepted }: BodyProps) {
  const { t, locale } = useTranslation();
  const name = otherName(connection, t);
  return (
    <>
      <div className={styles.hero}>
        <IdentityAvatar
          name={name}
          imageUrl={connection.other.imageUrl}
          seed={connection.other.id}
          size={96}
        />
        <KSText variant="title" as="h2" center>
          {name}
        </KSText>
        <KSText tone="secondary" center>
          {statusLine(connection, t, locale)}
        </KSText>
      </div>
      <ConnectionActions connection={connection} name={name} onAccepted={onAccepted} />
    </>
  );
}

type Action = 'accept' | 'remove';

function ConnectionActions({ connection, name, onAccepted }: BodyProps & { name: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const canGoBack = useContext(CanGoBackContext);
  const { canWrite, accept, remove } = useConnections();
  const action = useOneAction<Action>();
  const [blocking, setBlocking] = useState(false);
  const { id, status } = connection;
  const theirsPending = status === 'Pending' && !connection.initiatedByMe;
  const open = (pattern: string, params: Record<string, string>) =>
    void navigate(screenAddress(pattern, params));
  // One way out, named after what it undoes.
  const removeKey =
    status === 'Blocked'
      ? 'connection.unblock'
      : status === 'Accepted'
        ? 'connection.remove'
        : connection.initiatedByMe
          ? 'connection.withdraw'
          : 'decline';

  const removeAndLeave = () =>
    void action
      .run('remove', () => remove(id))
      .then((done) => {
        if (!done) return;
        void (canGoBack() ? navigate(-1) : navigate(CONNECTIONS_TAB, { replace: true }));
      });

  return (
    <>
      {theirsPending && (
        <KSButton
          label={t('app.connections.accept')}
          disabled={!canWrite || action.busy}
          loading={action.running === 'accept'}
          onPress={() => void action.run('accept', async () => onAccepted(await accept(id)))}
        />
      )}
      {status === 'Accepted' && (
        <div className={styles.buttons}>
          <KSButton
            label={t('app.connections.connection.chat')}
            onPress={() => open('/talk/conversation', { kind: 'Connection', id, mode: 'Text' })}
          />
          <KSButton
            label={t('app.connections.connection.conversations', { name })}
            variant="secondary"
            onPress={() => open('/talk/sessions', { kind: 'Connection', id })}
          />
        </div>
      )}
      {status === 'Accepted' && <CompareConnection connectionId={id} />}
      <div className={styles.buttons}>
        <KSButton
          label={t('app.connections.connection.history')}
          variant="secondary"
          onPress={() => void navigate(connectionAddress(id, '/history'))}
        />
      </div>
      <div className={styles.column}>
        <ErrorLine line={action.errorOf('accept') ?? action.errorOf('remove')} center />
        <div className={`${styles.buttons} ${styles.centred}`}>
          <KSButton
            label={t(`app.connections.${removeKey}`)}
            variant="secondary"
            disabled={action.busy}
            loading={action.running === 'remove'}
            onPress={removeAndLeave}
          />
          <KSButton
            label={t('app.connections.connection.block')}
            variant="ghost"
            disabled={action.busy || !canWrite}
            onPress={() => setBlocking(true)}
          />
        </div>
      </div>
      <BlockSheet
        connection={connection}
        name={name}
        visible={blocking}
        onClose={() => setBlocking(false)}
      />
    </>
  );
}
