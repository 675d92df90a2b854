import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { ErrorLine } from '../terms/ErrorLine';
import terms from '../terms/terms.module.css';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { Loading } from '../settings/ResonanceSettings';
import { ResonanceRow } from './ResonanceRow';
import { useResonancePages } from './useResonancePages';

// "/resonance/open": the resonances waiting for the member, with Refresh in the header.
export function OpenResonancesScreen() {
  return (
    <ScreenRefresh>
      <OpenResonancesContent />
    </ScreenRefresh>
  );
}

function OpenResonancesContent() {
  const { t } = useTranslation();
  const pages = useResonancePages();
  const { items } = pages;
  return (
    <TermScreenFrame title={t('app.screens.resonanceOpen')}>
      {items === null ? (
        <Loading error={pages.error} />
      ) : (
        <>
          {items.length === 0 ? (
            <KSText tone="secondary" as="p">
              {t('app.resonanceOpen.nothingOpen')}
            </KSText>
          ) : (
            <ul className={terms.list}>
              {items.map((resonance) => (
                <ResonanceRow key={resonance.id} resonance={resonance} />
              ))}
            </ul>
          )}
          <ErrorLine line={pages.error} />
          {pages.hasMore && (
            <KSButton
              label={t('app.connections.showMore')}
              variant="secondary"
              loading={pages.loadingMore}
              onPress={pages.loadMore}
            />
          )}
        </>
      )}
    </TermScreenFrame>
  );
}
