import { useTranslation } from '../i18n/I18nProvider';
import { AmberNotice } from './AmberNotice';

interface OfflineBannerProps {
  visible: boolean;
  editingDisabled?: boolean;
  message?: string;
}

// Shown while the service cannot be reached: what the screen shows may be stale.
export function OfflineBanner({ visible, editingDisabled, message }: OfflineBannerProps) {
  const { t } = useTranslation();
  if (!visible) return null;
  const text = message ?? t('app.offline.notice');
  return (
    <AmberNotice>{editingDisabled ? `${text} ${t('app.offline.noEditing')}` : text}</AmberNotice>
  );
}
