import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { screenAddress } from '../../foundation/navigation/screenAddress';
import { useStoreOffline } from '../../foundation/shell/feeds';
import { IconButton } from '../../foundation/theme/IconButton';
import { OfflineBanner } from '../../foundation/theme/OfflineBanner';
import { scopeParams } from '../terms/scope';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { ResonanceSettings } from './ResonanceSettings';
import { ScopeChips } from './ScopeChips';
import { useIdentityOrAccount } from './scopeChoice';

// "/resonance": what resonates for the identity in use or the account's defaults, with the way
// to their settings.
export function ResonanceTabScreen() {
  return (
    <ScreenRefresh>
      <TabContent />
    </ScreenRefresh>
  );
}

function TabContent() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offline = useStoreOffline();
  const { scope, setLevel } = useIdentityOrAccount();
  const actions = (
    <>
      <IconButton
        icon="help"
        label={t('app.resonance.screen.help')}
        onPress={() => void navigate('/help/resonance')}
      />
      {scope && (
        <IconButton
          icon="gear"
          label={t('app.resonance.screen.settings')}
          onPress={() => void navigate(screenAddress('/resonance/settings', scopeParams(scope)))}
        />
      )}
    </>
  );
  return (
    <TermScreenFrame title={t('app.tabs.resonance')} back={false} actions={actions}>
      <OfflineBanner visible={offline} />
      <ResonanceSettings
        key={scope ? `${scope.scopeKind}:${scope.scopeId}` : ''}
        scope={scope}
        view="main"
        header={<ScopeChips scope={scope} onLevel={setLevel} />}
      />
    </TermScreenFrame>
  );
}
