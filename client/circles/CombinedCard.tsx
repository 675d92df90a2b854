import { Link } from 'react-router';
import conn from '../connections/connections.module.css';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IconButton } from '../foundation/theme/IconButton';
import { KSText } from '../foundation/theme/KSText';
import terms from '../resonance/terms/terms.module.css';
import { combinedAddress } from './addresses';
import type { CombinedRow } from './records';

interface CombinedCardProps {
  row: CombinedRow;
  caption: string;
  onShowCircles(): void;
}

// Several circles of one kind on one card, opening their combined page.
export function CombinedCard({ row, caption, onShowCircles }: CombinedCardProps) {
  const { t } = useTranslation();
  return (
    <li className={conn.row}>
      <Link className={conn.rowOpen} to={combinedAddress(row.key)}>
        <span className={terms.rowText}>
          <KSText variant="bodyStrong">{t(`app.circles.combined.title.${row.type}`)}</KSText>
          <KSText variant="caption" tone="secondary">
            {caption}
          </KSText>
        </span>
      </Link>
      <IconButton
        icon="combined"
        label={t('app.circles.combined.madeOf')}
        onPress={onShowCircles}
      />
    </li>
  );
}
