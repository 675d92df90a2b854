import { useNavigate, useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { screenAddress } from '../../foundation/navigation/screenAddress';
import { IconButton } from '../../foundation/theme/IconButton';
import { circleParams, scopeParams, type CircleContext } from '../terms/scope';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { ResonanceSettings } from './ResonanceSettings';
import { CircleScopeChips } from './ScopeChips';
import { circleLevelOf, useCircleScope } from './scopeChoice';

// "/resonance/circle", opened from a circle's page: what resonates for this membership.
export function CircleResonanceScreen() {
  return (
    <ScreenRefresh>
      <CircleContent />
    </ScreenRefresh>
  );
}

function CircleContent() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [query] = useSearchParams();
  const params = Object.fromEntries(query);
  const circle: CircleContext = {
    membershipId: params.membershipId ?? null,
    identityId: params.identityId ?? null,
    name: params.name ?? null,
  };
  const { scope, setLevel } = useCircleScope({
    membershipId: circle.membershipId,
    identityId: circle.identityId,
    initial: circleLevelOf(params.scopeKind),
  });
  const gear = scope && (
    <IconButton
      icon="gear"
      label={t('app.resonance.screen.circleSettings')}
      onPress={() =>
        void navigate(
          screenAddress('/resonance/settings', { ...scopeParams(scope), ...circleParams(circle) }),
        )
      }
    />
  );
  return (
    <TermScreenFrame
      title={t('app.screens.resonanceCircle')}
      caption={circle.name ?? undefined}
      actions={gear}
    >
      <ResonanceSettings
        key={scope ? `${scope.scopeKind}:${scope.scopeId}` : ''}
        scope={scope}
        view="main"
        circle={circle}
        header={
          <CircleScopeChips scope={scope} identityId={circle.identityId} onLevel={setLevel} />
        }
      />
    </TermScreenFrame>
  );
}
