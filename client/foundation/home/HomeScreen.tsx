import { useNavigate } from 'react-router';
import { useTranslation } from '../i18n/I18nProvider';
import { buttonCount, tabBadgeCount } from '../shell/badges';
import {
  useCallsUnavailableReason,
  usePresenceSummary,
  useStoreOffline,
  useUnreadCounts,
} from '../shell/feeds';
import { GroundScreen } from '../theme/GroundScreen';
import { GroundScroll } from '../theme/GroundScroll';
import { KSButton } from '../theme/KSButton';
import { KSText } from '../theme/KSText';
import { OfflineBanner } from '../theme/OfflineBanner';
import styles from './HomeScreen.module.css';
import { HOME_ROWS, rowState, type HomeRow, type RowState } from './homeRows';

// The Connect tab: the ways to be with one's people, and the way to the conversations.
export function HomeScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offline = useStoreOffline();
  const callsUnavailable = useCallsUnavailableReason();
  const unread = useUnreadCounts();

  return (
    <GroundScreen>
      <GroundScroll>
        <main className={styles.screen}>
          <OfflineBanner visible={offline} />
          <KSText variant="title" as="h1">
            {t('app.connect.title')}
          </KSText>
          <ul className={styles.rows}>
            {HOME_ROWS.map((row) => (
              <li key={row.key}>
                <Row
                  row={row}
                  state={rowState(row, offline, callsUnavailable)}
                  realLifeUnread={row.key === 'real' ? unread.realLife : 0}
                  onOpen={(address) => void navigate(address)}
                />
              </li>
            ))}
          </ul>
          <div className={styles.actions}>
            <KSButton
              variant="ghost"
              compact
              label={t('app.talk.conversations')}
              onPress={() => void navigate('/talk/sessions')}
            />
            {unread.total > 0 && (
              <KSButton
                variant="ghost"
                compact
                label={`${t('app.notifications.title')} (${buttonCount(unread.total)})`}
                onPress={() => void navigate('/notifications')}
              />
            )}
          </div>
        </main>
      </GroundScroll>
    </GroundScreen>
  );
}

interface RowProps {
  row: HomeRow;
  state: RowState;
  realLifeUnread: number;
  onOpen: (address: string) => void;
}

function Row({ row, state, realLifeUnread, onOpen }: RowProps) {
  const { t } = useTranslation();
  const presence = usePresenceSummary();
  const label = t(`app.connect.${row.key}`);
  const note = state.note && t(state.note.key);
  const secondLine =
    row.key === 'real' ? presence : note ? { line: note, tone: 'secondary' as const } : null;
  const content = (
    <>
      <span className={styles.dot} style={{ background: row.dot }} aria-hidden="true" />
      <span className={styles.text}>
        <KSText variant="bodyStrong">{label}</KSText>
        {secondLine && (
          <KSText variant="caption" tone={secondLine.tone}>
            {secondLine.line}
          </KSText>
        )}
      </span>
      {realLifeUnread > 0 && <span className={styles.pill}>{tabBadgeCount(realLifeUnread)}</span>}
    </>
  );
  if (state.pressable && row.address) {
    const address = row.address;
    return (
      <button
        type="button"
        className={styles.row}
        style={{ opacity: state.opacity }}
        onClick={() => onOpen(address)}
      >
        {content}
      </button>
    );
  }
  return (
    <div className={styles.row} style={{ opacity: state.opacity }} aria-disabled="true">
      {content}
    </div>
  );
}
