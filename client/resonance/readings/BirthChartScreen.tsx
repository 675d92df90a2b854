import { useNavigate, useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import type { CircleContext, Scope } from '../terms/scope';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { Chips } from '../settings/EngineEntry';
import { HelpButton } from '../settings/HelpButton';
import { engineName } from '../settings/labels';
import { Loading } from '../settings/ResonanceSettings';
import { engineRoute } from '../settings/routes';
import { useScreenScope } from '../settings/scopeChoice';
import { splitBirthChart } from '../settings/summary';
import { SummaryRow } from '../settings/SummaryRow';
import { useResonanceSettings } from '../settings/useResonanceSettings';
import { BirthDataSetup } from './BirthDataLink';
import styles from './readings.module.css';

// "/resonance/birth-chart": the birth-chart engines of the chosen scope, each opening its chart.
export function BirthChartScreen() {
  return (
    <ScreenRefresh>
      <BirthChartContent />
    </ScreenRefresh>
  );
}

function BirthChartContent() {
  const { t } = useTranslation();
  const [query] = useSearchParams();
  const chosen = useScreenScope(Object.fromEntries(query), true);
  const { scope, circle } = chosen;
  return (
    <TermScreenFrame
      title={t('app.resonance.fromBirthChart')}
      caption={(chosen.chips === 'circle' && circle.name) || undefined}
      actions={<HelpButton topic="birthChart" />}
    >
      <Chips chosen={chosen} trailing={null} browsing={false} onLevel={() => undefined} />
      {scope && (
        <BirthChartEngines
          key={`${scope.scopeKind}:${scope.scopeId}`}
          scope={scope}
          circle={circle}
        />
      )}
    </TermScreenFrame>
  );
}

function BirthChartEngines({ scope, circle }: { scope: Scope; circle: CircleContext }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { settings, loadError } = useResonanceSettings(scope);
  if (!settings) return <Loading error={loadError} />;
  const engines = splitBirthChart(settings.engines).birthChart;
  if (engines.length === 0) return <BirthDataSetup />;
  return (
    <div className={styles.group}>
      {engines.map((engine) => (
        <SummaryRow
          key={engine.key}
          title={engineName(engine.key, t)}
          onPress={() => void navigate(engineRoute(engine.key, scope, circle))}
        />
      ))}
    </div>
  );
}
