import { useNavigate } from 'react-router';
import { formatInstant } from '../foundation/gates/dates';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { IconButton } from '../foundation/theme/IconButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { useOptionalIdentity } from '../resonance/identity/IdentityProvider';
import settings from '../resonance/settings/settings.module.css';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { connectionAddress, connectionId } from './addresses';
import { ConnectionFrame } from './ConnectionFrame';
import { useConnections } from './ConnectionsProvider';
import { historySteps } from './historySteps';
import { useLoaded } from './useLoaded';

const MOMENT: Intl.DateTimeFormatOptions = { dateStyle: 'medium', timeStyle: 'short' };

// "/connection/[id]/history": which identity of each side took part in each step, newest first.
export function IdentityHistoryScreen({ id }: { id: string }) {
  const { t, locale } = useTranslation();
  const navigate = useNavigate();
  const { playerId } = useAuth();
  const identities = useOptionalIdentity()?.identities ?? [];
  const { load } = useConnections();
  const loaded = useLoaded(() => load(connectionId(id)));
  const steps = loaded.data
    ? historySteps(loaded.data.tags ?? [], playerId, identities, t, locale)
    : null;
  const gear = (
    <IconButton
      icon="gear"
      label={t('app.connections.history.howYouSee')}
      onPress={() => void navigate(connectionAddress(id, '/identity'))}
    />
  );
  return (
    <ConnectionFrame
      title={t('app.connections.history.title')}
      fallbackHref={connectionAddress(id)}
      actions={gear}
    >
      <KSText tone="secondary" as="p">
        {t('app.connections.history.intro')}
      </KSText>
      {loaded.error ? (
        <ErrorLine line={loaded.error} />
      ) : steps ? (
        <ol className={terms.list}>
          {steps.map((step) => (
            <li key={step.eventId} className={settings.row}>
              <KSText variant="bodyStrong">{step.text}</KSText>
              <KSText variant="caption" tone="secondary">
                {formatInstant(step.at, locale, MOMENT)}
              </KSText>
            </li>
          ))}
        </ol>
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}
