import { useNavigate } from 'react-router';
import { ConnectionFrame } from '../connections/ConnectionFrame';
import { CONNECTIONS_TAB } from '../connections/addresses';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IconButton } from '../foundation/theme/IconButton';
import { NEARBY_SETTINGS } from './addresses';

// "/nearby": for now only the way to the presence switch, which the home row leads to.
export function NearbyScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const gear = (
    <IconButton
      icon="gear"
      label={t('app.presence.settings')}
      onPress={() => void navigate(NEARBY_SETTINGS)}
    />
  );
  return (
    <ConnectionFrame title={t('app.screens.nearby')} fallbackHref={CONNECTIONS_TAB} actions={gear}>
      {null}
    </ConnectionFrame>
  );
}
