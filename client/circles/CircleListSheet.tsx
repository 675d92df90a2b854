import { useNavigate } from 'react-router';
import conn from '../connections/connections.module.css';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KeyboardSheet } from '../foundation/theme/KeyboardSheet';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import terms from '../resonance/terms/terms.module.css';
import { circleAddress } from './addresses';
import { cardCaption } from './captions';
import { CircleFace, marked } from './CircleCard';
import styles from './circles.module.css';
import type { CombinedRow } from './records';

interface SheetProps {
  row: CombinedRow | null; // open while set
  onClose(): void;
}

// The circles a combined row is made of, the member's own first; picking one opens its page.
export function CircleListSheet({ row, onClose }: SheetProps) {
  const { t, locale } = useTranslation();
  const navigate = useNavigate();
  const title = t('app.circles.combined.madeOf');
  const circles = row ? [...(row.anchor ? [row.anchor] : []), ...row.circles] : [];
  const open = (id: string) => {
    onClose();
    void navigate(circleAddress(id));
  };
  return (
    <KeyboardSheet visible={row !== null} onRequestClose={onClose} label={title}>
      <KSText variant="heading" as="h2">
        {title}
      </KSText>
      <ul className={terms.list}>
        {circles.map((circle) => {
          const yours = circle.id === row?.anchor?.id;
          const caption = cardCaption(circle, t, locale);
          return (
            <li key={circle.id} className={conn.row} style={marked(yours)}>
              <button
                type="button"
                className={`${conn.rowOpen} ${styles.pick}`}
                onClick={() => open(circle.id)}
              >
                <CircleFace
                  circle={circle}
                  caption={yours ? `${t('app.circles.combined.yours')}\u00a0· ${caption}` : caption}
                  identitySize={28}
                />
              </button>
            </li>
          );
        })}
      </ul>
      <KSButton label={t('app.identity.cancel')} variant="ghost" onPress={onClose} />
    </KeyboardSheet>
  );
}
