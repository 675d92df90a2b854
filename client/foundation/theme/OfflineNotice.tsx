import { useTranslation } from '../i18n/I18nProvider';
import { OFFLINE_DEMO, OFFLINE_DEMO_NOTICE_KEY } from '../transport';
import { AmberNotice } from './AmberNotice';

/** In the server-less demo build only: nothing typed here leaves the device. */
export function OfflineNotice() {
  const { t } = useTranslation();
  return OFFLINE_DEMO ? <AmberNotice>{t(OFFLINE_DEMO_NOTICE_KEY)}</AmberNotice> : null;
}
