import { useNavigate } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useAuth } from '../foundation/session/AuthProvider';
import { IconButton } from '../foundation/theme/IconButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import settings from '../resonance/settings/settings.module.css';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { useOneAction } from '../resonance/terms/useOneAction';
import { connectionAddress, connectionId } from './addresses';
import { choosePresentedIdentity, fetchPresentedIdentities } from './api';
import { ConnectionFrame } from './ConnectionFrame';
import styles from './connections.module.css';
import { sourceLine } from './presentedTexts';
import type { PresentedIdentities, PresentedMode } from './records';
import { useLoaded } from './useLoaded';
import { signedIn } from './writeGuard';

// "/connection/[id]/identity": which of the other's names the member sees them by.
export function PresentedIdentityScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { token, playerId } = useAuth();
  const loaded = useLoaded(() =>
    fetchPresentedIdentities(signedIn(token, playerId).token, connectionId(id)),
  );
  const help = (
    <IconButton
      icon="help"
      label={t('app.connections.identity.help')}
      onPress={() => void navigate('/help/whichIdentity')}
    />
  );
  return (
    <ConnectionFrame
      title={t('app.connections.identity.title')}
      fallbackHref={connectionAddress(id, '/history')}
      actions={help}
    >
      <KSText tone="secondary" as="p">
        {t('app.connections.identity.intro')}
      </KSText>
      {loaded.error ? (
        <ErrorLine line={loaded.error} />
      ) : loaded.data ? (
        <Choices id={id} presented={loaded.data} onAnswer={loaded.replace} />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
      <KSText tone="secondary" as="p">
        {t('app.connections.identity.closing')}
      </KSText>
    </ConnectionFrame>
  );
}

interface ChoicesProps {
  id: string;
  presented: PresentedIdentities;
  onAnswer(presented: PresentedIdentities): void;
}

function Choices({ id, presented, onAnswer }: ChoicesProps) {
  const { t } = useTranslation();
  const { token, playerId } = useAuth();
  const action = useOneAction<string>();
  const row = (identityId: string | null, mode: PresentedMode, title: string, note: string) => {
    const key = `${identityId ?? ''}:${mode}`;
    const chosen =
      presented.mode === mode && (mode === 'Theirs' || presented.chosen === identityId);
    return (
      <ChoiceButton
        key={key}
        title={title}
        note={note}
        chosen={chosen}
        busy={action.running === key}
        disabled={action.busy}
        error={action.errorOf(key)}
        onPress={() =>
          void action.run(key, async () =>
            onAnswer(
              await choosePresentedIdentity(signedIn(token, playerId).token, id, identityId, mode),
            ),
          )
        }
      />
    );
  };
  return (
    <div className={terms.section}>
      {row(
        null,
        'Theirs',
        t('app.connections.identity.theirs'),
        t('app.connections.identity.theirsNote'),
      )}
      {presented.options.map((option) => (
        <section
          key={option.identity.id}
          className={terms.section}
          role="group"
          aria-label={option.identity.nickname}
        >
          <div>
            <KSText variant="heading" as="h2">
              {option.identity.nickname}
            </KSText>
            <KSText variant="caption" tone="secondary">
              {sourceLine(option, t)}
            </KSText>
          </div>
          {row(
            option.identity.id,
            'BetweenUs',
            t('app.connections.identity.betweenUs'),
            t('app.connections.identity.betweenUsNote'),
          )}
          {row(
            option.identity.id,
            'Everywhere',
            t('app.connections.identity.everywhere'),
            t('app.connections.identity.everywhereNote'),
          )}
        </section>
      ))}
    </div>
  );
}

interface ChoiceButtonProps {
  title: string;
  note: string;
  chosen: boolean;
  busy: boolean;
  disabled: boolean;
  error: string | null;
  onPress(): void;
}

function ChoiceButton({ title, note, chosen, busy, disabled, error, onPress }: ChoiceButtonProps) {
  return (
    <div className={styles.column}>
      <button
        type="button"
        role="radio"
        aria-checked={chosen}
        aria-busy={busy || undefined}
        className={settings.linkRow}
        disabled={disabled}
        onClick={onPress}
      >
        {busy ? (
          <Spinner color={Colors.textSecondary} size={18} />
        ) : (
          <span
            aria-hidden="true"
            className={[settings.tick, settings.round, chosen && settings.ticked]
              .filter(Boolean)
              .join(' ')}
          />
        )}
        <span className={terms.rowText}>
          <KSText variant="bodyStrong">{title}</KSText>
          <KSText variant="caption" tone="secondary">
            {note}
          </KSText>
        </span>
      </button>
      <ErrorLine line={error} />
    </div>
  );
}
