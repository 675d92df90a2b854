import { Link } from 'react-router';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../foundation/theme/IdentityAvatar';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import terms from '../resonance/terms/terms.module.css';
import { connectionAddress } from './addresses';
import styles from './connections.module.css';
import { groupOf } from './groups';
import type { Connection } from './records';
import { circlesLine, meetingsLine, otherName, statusLine } from './rowTexts';

interface ConnectionRowProps {
  connection: Connection;
  canWrite: boolean;
  busy: boolean;
  onAccept(): void;
  onDecline(): void;
}

// One connection on the tab: opens its screen; a request waiting for the member can be answered
// here.
export function ConnectionRow({
  connection,
  canWrite,
  busy,
  onAccept,
  onDecline,
}: ConnectionRowProps) {
  const { t, locale } = useTranslation();
  const name = otherName(connection, t);
  const circles = circlesLine(connection.sharedCircles);
  const meetings = meetingsLine(connection.encounters, t);
  return (
    <li className={styles.row}>
      <Link className={styles.rowOpen} to={connectionAddress(connection.id)}>
        <span aria-hidden="true">
          <IdentityAvatar
            name={name}
            imageUrl={connection.other.imageUrl}
            seed={connection.other.id}
            size={44}
          />
        </span>
        <span className={terms.rowText}>
          <KSText variant="bodyStrong">{name}</KSText>
          <KSText variant="caption" tone="secondary">
            {statusLine(connection, t, locale)}
          </KSText>
          {circles && (
            <KSText variant="caption" tone="secondary">
              {circles}
            </KSText>
          )}
          {meetings && (
            <KSText variant="caption" tone="accent">
              {meetings}
            </KSText>
          )}
        </span>
      </Link>
      {groupOf(connection) === 'waiting' && (
        <div className={styles.rowActions} role="group" aria-label={name} aria-busy={busy}>
          {busy ? (
            <Spinner color={Colors.textSecondary} />
          ) : (
            <>
              <KSButton
                label={t('app.connections.accept')}
                compact
                disabled={!canWrite}
                onPress={onAccept}
              />
              <KSButton
                label={t('app.connections.decline')}
                variant="secondary"
                compact
                onPress={onDecline}
              />
            </>
          )}
        </div>
      )}
    </li>
  );
}
