import { KSText } from '../../foundation/theme/KSText';
import { formatReadingDate } from './formatReadingDate';
import { readingPair } from './readingPair';
import type { ReadingItem } from './records';
import type { ReadingTexts } from './texts';
import styles from './readings.module.css';

interface ReadingItemViewProps {
  engineKey: string;
  item: ReadingItem;
  dated: boolean; // items of the "dates" layer lead with their day
  texts: ReadingTexts;
}

// One item of a reading: its technical line in bold over the plain one, or the plain one alone.
export function ReadingItemView({ engineKey, item, dated, texts }: ReadingItemViewProps) {
  const { jargon, plain } = readingPair(engineKey, item, texts);
  return (
    <div className={styles.item}>
      {dated && item.date && (
        <KSText variant="bodyStrong" tone="accent">
          {formatReadingDate(item.date, texts.locale)}
        </KSText>
      )}
      {jargon && <KSText variant="bodyStrong">{jargon}</KSText>}
      <KSText as="p">{plain}</KSText>
    </div>
  );
}
