import { useTranslation } from '../../foundation/i18n/I18nProvider';
import styles from './readings.module.css';

const WIDTHS = ['92%', '74%', '51%'];

// Three grey bars of falling width in place of a reading that is on its way.
export function ReadingSkeleton() {
  const { t } = useTranslation();
  return (
    <div
      className={styles.skeleton}
      role="status"
      aria-busy="true"
      aria-label={t('app.readingView.loading')}
    >
      {WIDTHS.map((width) => (
        <div key={width} className={styles.bar} style={{ width }} />
      ))}
    </div>
  );
}
