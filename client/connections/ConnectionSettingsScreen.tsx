import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { usePresence } from '../nearby/PresenceProvider';
import { useOptionalIdentity } from '../resonance/identity/IdentityProvider';
import { notifyLabel } from '../resonance/settings/labels';
import settingsStyles from '../resonance/settings/settings.module.css';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { useOneAction } from '../resonance/terms/useOneAction';
import { connectionAddress, connectionId } from './addresses';
import { fetchConnectionSettings, setConnectionSettings, setConnectionSharing } from './api';
import { ChoiceList } from './ChoiceList';
import { ConnectionFrame } from './ConnectionFrame';
import styles from './connections.module.css';
import { useConnections } from './ConnectionsProvider';
import {
  CONNECTION_NOTIFY_KINDS,
  LOCATION_SHARING,
  NOTIFY_LEVELS,
  type Connection,
  type ConnectionNotifyKind,
  type ConnectionSettings,
  type ConnectionSharing,
  type LocationSharing,
} from './records';
import { otherName } from './rowTexts';
import { useLoaded } from './useLoaded';
import { signedIn, syncedIdentity } from './writeGuard';

interface Loaded {
  record: Connection;
  settings: ConnectionSettings;
}

type Save = 'location' | 'anyIdentity' | ConnectionNotifyKind;

// "/connection/[id]/settings": what the member shares with this connection and what of theirs
// reaches the member. One save runs at a time; each row shows its own failure.
export function ConnectionSettingsScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  const { token, playerId } = useAuth();
  const { load } = useConnections();
  const loaded = useLoaded<Loaded>(async () => {
    const segment = connectionId(id);
    const [record, settings] = await Promise.all([
      load(segment),
      fetchConnectionSettings(signedIn(token, playerId).token, segment),
    ]);
    return { record, settings };
  });
  const { data } = loaded;
  return (
    <ConnectionFrame
      title={t('app.connections.settings.title')}
      caption={data ? otherName(data.record, t) : undefined}
      fallbackHref={connectionAddress(id)}
    >
      {loaded.error ? (
        <ErrorLine line={loaded.error} />
      ) : data ? (
        <SettingsRows
          id={id}
          data={data}
          onChange={(change) => loaded.replace({ ...data, ...change })}
        />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}

interface SettingsRowsProps {
  id: string;
  data: Loaded;
  onChange(change: { record: Connection } | { settings: ConnectionSettings }): void;
}

function SettingsRows({ id, data, onChange }: SettingsRowsProps) {
  const { t } = useTranslation();
  const { token, playerId } = useAuth();
  const identity = useOptionalIdentity();
  const presence = usePresence();
  const action = useOneAction<Save>();
  const { record, settings } = data;
  const { sharing } = record;
  const name = otherName(record, t);

  const share = (save: Save, change: Partial<ConnectionSharing>) =>
    void action.run(save, async () => {
      const next = await setConnectionSharing(signedIn(token, playerId).token, id, {
        identityId: syncedIdentity(identity?.selected ?? null)?.id ?? null,
        location: sharing?.location ?? 'None',
        ...change,
      });
      onChange({ record: { ...record, sharing: next } });
    });
  // Sharing a location means little while nothing is collected, so presence comes on with it.
  const shareLocation = (location: LocationSharing) => {
    const selected = identity?.selected;
    if (location !== 'None' && !presence.enabledIdentity && selected) {
      void presence.enable(selected.id);
    }
    share('location', { location });
  };
  const notify = (kind: ConnectionNotifyKind, level: ConnectionSettings[ConnectionNotifyKind]) =>
    void action.run(kind, async () => {
      onChange({
        settings: await setConnectionSettings(signedIn(token, playerId).token, id, kind, level),
      });
    });

  return (
    <>
      {record.status === 'Accepted' && sharing && (
        <div className={styles.column}>
          <ChoiceList<LocationSharing>
            title={t('app.connections.settings.location')}
            options={LOCATION_SHARING.map((value) => ({
              value,
              label: t(`app.connections.settings.locationLevels.${value.toLowerCase()}`),
            }))}
            selected={sharing.location}
            busy={action.running === 'location'}
            disabled={action.busy}
            error={action.errorOf('location')}
            onSelect={shareLocation}
          />
          {sharing.location !== 'None' && (identity?.identities.length ?? 0) > 1 && (
            <>
              <label className={`${settingsStyles.row} ${settingsStyles.switchRow}`}>
                <KSText variant="bodyStrong">{t('app.connections.settings.anyIdentity')}</KSText>
                <input
                  type="checkbox"
                  role="switch"
                  checked={sharing.locationAnyIdentity}
                  disabled={action.busy}
                  onChange={(event) =>
                    share('anyIdentity', { locationAnyIdentity: event.target.checked })
                  }
                />
              </label>
              <ErrorLine line={action.errorOf('anyIdentity')} />
            </>
          )}
        </div>
      )}
      <section className={terms.section} aria-labelledby="connection-notifications">
        <KSText variant="heading" as="h2">
          <span id="connection-notifications">
            {t('app.connections.settings.notifications', { name })}
          </span>
        </KSText>
        {CONNECTION_NOTIFY_KINDS.map((kind) => (
          <ChoiceList
            key={kind}
            title={t(`app.connections.settings.kinds.${kind}`)}
            options={NOTIFY_LEVELS.map((value) => ({ value, label: notifyLabel(value, t) }))}
            selected={settings[kind]}
            busy={action.running === kind}
            disabled={action.busy}
            error={action.errorOf(kind)}
            onSelect={(level) => notify(kind, level)}
          />
        ))}
      </section>
    </>
  );
}
