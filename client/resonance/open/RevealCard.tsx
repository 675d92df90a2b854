import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { ReadingItemView } from '../readings/ReadingItemView';
import { chartHelpTopic, normalizeReadingItem } from '../readings/records';
import { useReadingTexts } from '../readings/readingTables';
import { engineName, facetName } from '../settings/labels';
import terms from '../terms/terms.module.css';
import { joinCaption } from './labels';
import type { RevealEntry, RevealSide } from './records';
import { revealLine, termIdOf } from './revealLines';

interface RevealCardProps {
  entry: RevealEntry;
  side: RevealSide | null;
  termNames: ReadonlyMap<string, string>;
}

export const isChartEntry = (entry: RevealEntry) => chartHelpTopic(entry.engine) !== null;

// Why one engine (and facet) matched: chart items read like a reading's, the rest one line each.
export function RevealCard({ entry, side, termNames }: RevealCardProps) {
  const { t } = useTranslation();
  const title = joinCaption(engineName(entry.engine, t), entry.facet && facetName(entry.facet, t));
  return (
    <section className={terms.card} aria-label={title}>
      <KSText variant="heading" as="h3">
        {title}
      </KSText>
      {entry.items.length === 0 ? (
        <KSText tone="secondary" as="p">
          {t('app.resonanceOpen.nothingToShow')}
        </KSText>
      ) : isChartEntry(entry) ? (
        <ChartItems entry={entry} />
      ) : (
        entry.items.map((item, index) => (
          <KSText key={index} as="p">
            {revealLine(item, { termName: termNames.get(termIdOf(item)) ?? null, side, t })}
          </KSText>
        ))
      )}
    </section>
  );
}

// A birth-chart engine's items, read like the items of a reading; its texts load with the first.
function ChartItems({ entry }: { entry: RevealEntry }) {
  const texts = useReadingTexts();
  if (!texts) return <Spinner color={Colors.textSecondary} />;
  return entry.items.map((item, index) => (
    <ReadingItemView
      key={index}
      engineKey={entry.engine}
      item={normalizeReadingItem({ kind: item.kind, args: item.args })}
      dated={false}
      texts={texts}
    />
  ));
}
