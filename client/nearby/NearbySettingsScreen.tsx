import { ConnectionFrame } from '../connections/ConnectionFrame';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { NEARBY } from './addresses';
import { PresenceSwitch } from './PresenceSwitch';

// "/nearby/settings": whether the member can be found by their people nearby.
export function NearbySettingsScreen() {
  const { t } = useTranslation();
  return (
    <ConnectionFrame title={t('app.presence.settings')} fallbackHref={NEARBY}>
      <PresenceSwitch />
    </ConnectionFrame>
  );
}
