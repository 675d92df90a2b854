import { useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { Chips } from './EngineEntry';
import { ResonanceSettings } from './ResonanceSettings';
import { useScreenScope } from './scopeChoice';

// "/resonance/settings": every setting of one scope, for the identity or account, or for a
// circle membership when the address names one.
export function ResonanceSettingsScreen() {
  return (
    <ScreenRefresh>
      <SettingsContent />
    </ScreenRefresh>
  );
}

function SettingsContent() {
  const { t } = useTranslation();
  const [query] = useSearchParams();
  const chosen = useScreenScope(Object.fromEntries(query), false);
  const { scope, circle } = chosen;
  const inCircle = chosen.chips === 'circle';
  return (
    <TermScreenFrame
      title={t(inCircle ? 'app.resonance.screen.circleSettings' : 'app.resonance.screen.settings')}
      caption={inCircle ? (circle.name ?? undefined) : undefined}
    >
      <ResonanceSettings
        key={scope ? `${scope.scopeKind}:${scope.scopeId}` : ''}
        scope={scope}
        view="settings"
        circle={circle}
        header={<Chips chosen={chosen} trailing={null} browsing={false} onLevel={() => {}} />}
      />
    </TermScreenFrame>
  );
}
