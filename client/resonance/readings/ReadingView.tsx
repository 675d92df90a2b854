import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { ErrorLine } from '../terms/ErrorLine';
import { BirthDataLink } from './BirthDataLink';
import { ReadingItemView } from './ReadingItemView';
import { ReadingSkeleton } from './ReadingSkeleton';
import type { Reading, ReadingItem } from './records';
import { shapeReading, type ShapedLayer } from './shape';
import type { ReadingTexts } from './texts';
import styles from './readings.module.css';

interface ReadingViewProps {
  engineKey: string;
  reading: Reading | null;
  loading: boolean;
  error: string | null;
  notFound: boolean;
  onRetry(): void;
  texts: ReadingTexts;
}

// An engine's reading of the day, or what stands in its place.
export function ReadingView(props: ReadingViewProps) {
  const { t } = useTranslation();
  const { reading, error } = props;
  if (error) {
    return (
      <div className={styles.group}>
        <ErrorLine line={error} />
        <KSLink variant="body" label={t('app.readingView.tryAgain')} onPress={props.onRetry} />
      </div>
    );
  }
  if (props.notFound) return null;
  if (!reading) return props.loading ? <ReadingSkeleton /> : null;
  if (reading.state === 'resolving') return <Line text={t('app.readingView.resolving')} />;
  if (reading.state === 'unavailable') {
    return (
      <div className={styles.group}>
        <Line text={t('app.readingView.unavailable')} />
        <BirthDataLink />
      </div>
    );
  }
  const layers = shapeReading(reading);
  if (layers.length === 0) return <Line text={t('app.readingView.nothingToday')} />;
  return (
    <div className={styles.reading}>
      {layers.map((layer) => (
        <LayerView key={layer.kind} layer={layer} engineKey={props.engineKey} texts={props.texts} />
      ))}
    </div>
  );
}

function Line({ text }: { text: string }) {
  return (
    <KSText tone="secondary" as="p">
      {text}
    </KSText>
  );
}

interface LayerViewProps {
  layer: ShapedLayer;
  engineKey: string;
  texts: ReadingTexts;
}

function LayerView({ layer, engineKey, texts }: LayerViewProps) {
  const { t } = useTranslation();
  const items = (list: ReadingItem[]) =>
    list.map((item, index) => (
      <ReadingItemView
        key={index}
        engineKey={engineKey}
        item={item}
        dated={layer.kind === 'dates'}
        texts={texts}
      />
    ));
  return (
    <section className={styles.layer}>
      <KSText variant="heading" as="h2">
        {t(`app.readingView.layers.${layer.kind}`)}
      </KSText>
      {layer.groups.map((group) => (
        <div key={group.focus ?? ''} className={styles.group}>
          {group.focus && <GroupHeading text={t(`app.readingView.focus.${group.focus}`)} />}
          {items(group.items)}
        </div>
      ))}
      {layer.general.length > 0 && (
        <div className={styles.group}>
          <GroupHeading text={t(`app.readingView.sky.${layer.kind}`)} />
          {items(layer.general)}
        </div>
      )}
    </section>
  );
}

function GroupHeading({ text }: { text: string }) {
  return (
    <KSText variant="eyebrow" tone="secondary" as="h3">
      {text}
    </KSText>
  );
}
