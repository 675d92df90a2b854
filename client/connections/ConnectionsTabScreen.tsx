import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../foundation/navigation/useScreenFocus';
import { useStoreOffline } from '../foundation/shell/feeds';
import { IconButton } from '../foundation/theme/IconButton';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { OfflineBanner } from '../foundation/theme/OfflineBanner';
import { OfflineNotice } from '../foundation/theme/OfflineNotice';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { errorForState, isNetworkMessage, storedErrorText } from '../foundation/transport';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { ConnectionFrame } from './ConnectionFrame';
import { ConnectionRow } from './ConnectionRow';
import styles from './connections.module.css';
import { useConnections } from './ConnectionsProvider';
import { connectionGroups } from './groups';

// "/connections": the member's people by state, and the way to meet someone by code.
export function ConnectionsTabScreen() {
  const { t } = useTranslation();
  const offline = useStoreOffline();
  const connections = useConnections();
  const { ready, items, refreshing, loadingMore, hasMore, error, refresh, loadMore } = connections;
  const [running, setRunning] = useState<ReadonlySet<string>>(new Set());
  const [actionError, setActionError] = useState<string | null>(null);
  useScreenFocus(() => void refresh(true));

  async function act(id: string, action: (id: string) => Promise<unknown>) {
    setRunning((ids) => new Set(ids).add(id));
    setActionError(null);
    try {
      await action(id);
    } catch (failure) {
      setActionError(errorForState(failure));
    } finally {
      setRunning((ids) => new Set([...ids].filter((each) => each !== id)));
    }
  }

  // The offline banner already says the service cannot be reached.
  const shownError = actionError ?? error;
  const caption =
    shownError && !isNetworkMessage(shownError) ? storedErrorText(shownError, t) : null;
  const groups = connectionGroups(items);
  const refreshButton = (
    <IconButton
      icon="refresh"
      label={t('common.refresh')}
      disabled={refreshing}
      onPress={() => void refresh(false)}
    />
  );

  return (
    <ConnectionFrame title={t('app.connections.title')} actions={refreshButton}>
      <OfflineBanner visible={offline} />
      <OfflineNotice />
      <ErrorLine line={caption} />
      <MeetByCode />
      {refreshing && <Spinner color={Colors.textSecondary} />}
      {groups.map(({ group, items: members }) => (
        <section
          key={group}
          className={terms.section}
          aria-label={t(`app.connections.groups.${group}`)}
        >
          <KSText variant="heading" as="h2">
            {t(`app.connections.groups.${group}`)}
          </KSText>
          <ul className={terms.list}>
            {members.map((connection) => (
              <ConnectionRow
                key={connection.id}
                connection={connection}
                canWrite={connections.canWrite}
                busy={running.has(connection.id)}
                onAccept={() => void act(connection.id, connections.accept)}
                onDecline={() => void act(connection.id, connections.remove)}
              />
            ))}
          </ul>
        </section>
      ))}
      {ready && !refreshing && groups.length === 0 && (
        <KSText tone="secondary" as="p">
          {t('app.connections.empty')}
        </KSText>
      )}
      {hasMore && (
        <KSButton
          label={t('app.connections.showMore')}
          variant="secondary"
          loading={loadingMore}
          onPress={() => void loadMore()}
        />
      )}
    </ConnectionFrame>
  );
}

function MeetByCode() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { ready, canWrite } = useConnections();
  return (
    <div className={terms.section}>
      <KSText variant="heading" as="h2">
        {t('app.connections.meetByCode')}
      </KSText>
      <div className={styles.buttons}>
        <KSButton
          label={t('app.connections.showCode')}
          disabled={!canWrite}
          onPress={() => void navigate('/barcode/show')}
        />
        <KSButton
          label={t('app.connections.scanCode')}
          variant="secondary"
          onPress={() => void navigate('/barcode/scan')}
        />
      </div>
      {ready && !canWrite && (
        <KSText variant="caption" tone="secondary" as="p">
          {t('app.connections.notSynced')}
        </KSText>
      )}
    </div>
  );
}
