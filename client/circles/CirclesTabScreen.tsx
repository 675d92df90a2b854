import { useState } from 'react';
import { useNavigate } from 'react-router';
import { ConnectionFrame } from '../connections/ConnectionFrame';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../foundation/navigation/useScreenFocus';
import { useStoreOffline } from '../foundation/shell/feeds';
import { IconButton } from '../foundation/theme/IconButton';
import { KSButton } from '../foundation/theme/KSButton';
import { KSLink } from '../foundation/theme/KSLink';
import { KSText } from '../foundation/theme/KSText';
import { OfflineBanner } from '../foundation/theme/OfflineBanner';
import { OfflineNotice } from '../foundation/theme/OfflineNotice';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { isNetworkMessage, storedErrorText } from '../foundation/transport';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { cardCaption, combinedCaption } from './captions';
import { CircleCard } from './CircleCard';
import { CircleListSheet } from './CircleListSheet';
import { useCircles } from './CirclesProvider';
import { CombinedCard } from './CombinedCard';
import { LocationJoinCard } from './LocationJoinCard';
import { shelfKey } from './model';
import type { CombinedRow } from './records';
import { arrangeShelves, programmeShelf, type ShelfContent } from './shelves';

// "/circles": the member's circles on shelves, the places they seem to be at, and a new circle.
export function CirclesTabScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offline = useStoreOffline();
  const circles = useCircles();
  const { ready, items, refreshing, loadingMore, hasMore, error, suggested, refresh } = circles;
  // Events are ordered against the moment of the visit, not re-sorted while the member looks.
  const [now, setNow] = useState(() => Date.now());
  const [madeOf, setMadeOf] = useState<CombinedRow | null>(null);
  useScreenFocus(() => {
    setNow(Date.now());
    void refresh(true);
  });

  // The offline banner already says the service cannot be reached.
  const caption = error && !isNetworkMessage(error) ? storedErrorText(error, t) : null;
  const shelves = arrangeShelves(items, circles.combined, circles.absorbedIds, now);
  const programmeUnder = programmeShelf(shelves);
  const actions = (
    <>
      <IconButton
        icon="help"
        label={t('app.circles.help')}
        onPress={() => void navigate('/help/circles')}
      />
      <IconButton
        icon="refresh"
        label={t('common.refresh')}
        disabled={refreshing}
        onPress={() => void refresh(false)}
      />
    </>
  );

  return (
    <ConnectionFrame title={t('app.circles.title')} actions={actions}>
      <OfflineBanner visible={offline} />
      <OfflineNotice />
      <ErrorLine line={caption} />
      {suggested.length > 0 && (
        <div className={terms.section}>
          <KSText variant="eyebrow" tone="secondary" as="h2">
            {t('app.circles.locationJoin.eyebrow')}
          </KSText>
          {suggested.map((suggestion) => (
            <LocationJoinCard key={suggestion.circle.id} suggestion={suggestion} />
          ))}
        </div>
      )}
      {refreshing && ready && <Spinner color={Colors.textSecondary} />}
      {ready && !refreshing && shelves.length === 0 && (
        <KSText tone="secondary" as="p">
          {t('app.circles.empty')}
        </KSText>
      )}
      {shelves.map((content) => (
        <ShelfSection
          key={content.shelf}
          content={content}
          withProgramme={content.shelf === programmeUnder}
          onShowCircles={setMadeOf}
        />
      ))}
      {hasMore && (
        <KSButton
          label={t('app.circles.showMore')}
          variant="secondary"
          loading={loadingMore}
          onPress={() => void circles.loadMore()}
        />
      )}
      <KSButton
        label={t('app.circles.create')}
        disabled={!circles.canWrite}
        onPress={() => void navigate('/circle/create')}
      />
      <CircleListSheet row={madeOf} onClose={() => setMadeOf(null)} />
    </ConnectionFrame>
  );
}

interface ShelfProps {
  content: ShelfContent;
  withProgramme: boolean;
  onShowCircles(row: CombinedRow): void;
}

function ShelfSection({ content, withProgramme, onShowCircles }: ShelfProps) {
  const { t, locale } = useTranslation();
  const navigate = useNavigate();
  const { items } = useCircles();
  const { shelf, circles, rows } = content;
  const label = t(shelfKey(shelf));
  return (
    <section className={terms.section} aria-label={label}>
      <KSText variant="eyebrow" tone={shelf === 'now' ? 'hero' : 'secondary'} as="h2">
        {label}
      </KSText>
      <ul className={terms.list}>
        {circles.map((circle) => (
          <CircleCard
            key={circle.id}
            circle={circle}
            caption={cardCaption(circle, t, locale)}
            current={shelf === 'now'}
          />
        ))}
        {rows.map((row) => (
          <CombinedCard
            key={row.key}
            row={row}
            caption={combinedCaption(row, items, t)}
            onShowCircles={() => onShowCircles(row)}
          />
        ))}
      </ul>
      {withProgramme && (
        <KSLink
          label={t('app.events.mine')}
          variant="body"
          onPress={() => void navigate('/events/mine')}
        />
      )}
    </section>
  );
}
