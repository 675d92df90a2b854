import { useTranslation } from '../i18n/I18nProvider';
import { Colors, Radius, Spacing, Type } from './tokens';

interface OfflineBannerProps {
  visible: boolean;
  editingDisabled?: boolean;
  message?: string;
}

export function OfflineBanner({ visible, editingDisabled, message }: OfflineBannerProps) {
  const { t } = useTranslation();
  if (!visible) return null;
  const text = message ?? t('app.offline.notice');
  return (
    <div
      role="alert"
      style={{
        border: `1px solid ${Colors.accent}`,
        borderRadius: Radius.md,
        padding: `${Spacing.two}px ${Spacing.three}px`,
        marginBottom: Spacing.three,
        color: Colors.accent,
        fontSize: Type.caption.size,
        lineHeight: `${Type.caption.lineHeight}px`,
      }}
    >
      {editingDisabled ? `${text} ${t('app.offline.noEditing')}` : text}
    </div>
  );
}
