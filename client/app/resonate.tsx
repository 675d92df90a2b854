import { ConnectionFrame } from '../connections/ConnectionFrame';
import { useTranslation } from '../foundation/i18n/I18nProvider';

// Resonating with the people right next to you comes with the proximity session; until then the
// screen is its title and the way back.
export default function Screen() {
  const { t } = useTranslation();
  return (
    <ConnectionFrame title={t('app.resonanceOpen.resonateLocally')} fallbackHref="/connections">
      {null}
    </ConnectionFrame>
  );
}
