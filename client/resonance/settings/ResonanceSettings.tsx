import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { Translate } from '../../foundation/i18n/translate';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import { ErrorLine } from '../terms/ErrorLine';
import type { CircleContext, Scope } from '../terms/scope';
import {
  SAVE_KEYS,
  chosen,
  choiceOptions,
  engineChange,
  engineSaveKey,
  engineStateChange,
} from './choices';
import { ChoiceRow } from './ChoiceRow';
import { EngineSettingRow, notifyOptions } from './EngineSettingRow';
import { engineName, inheritKey, thresholdLabel } from './labels';
import {
  INHERIT,
  RESONANCE_THRESHOLDS,
  type EngineSettings,
  type ResonanceSettings as Settings,
} from './records';
import { birthChartRoute, engineRoute } from './routes';
import styles from './settings.module.css';
import {
  engineCountText,
  engineStatus,
  openBadgeText,
  splitBirthChart,
  summaryRows,
} from './summary';
import { SummaryRow } from './SummaryRow';
import { useResonanceSettings, type ResonanceSettingsValue } from './useResonanceSettings';

export type SettingsView = 'all' | 'main' | 'settings';

interface ResonanceSettingsProps {
  scope: Scope | null;
  header?: ReactNode;
  view?: SettingsView;
  circle?: CircleContext | null;
}

// A scope's resonance settings: the open resonances, the trigger and notifications ("settings"
// and "all"), and the engines, as rows to change ("settings") or as rows opening their screens.
// Key it by the scope, so a new scope starts from nothing.
export function ResonanceSettings({ scope, header, view = 'all', circle }: ResonanceSettingsProps) {
  const value = useResonanceSettings(scope);
  const { settings, loadError } = value;
  return (
    <div className={styles.stack}>
      {header}
      {settings && scope ? (
        <SettingsBody value={value} settings={settings} scope={scope} view={view} circle={circle} />
      ) : (
        <Loading error={loadError} />
      )}
    </div>
  );
}

export function Loading({ error }: { error: string | null }) {
  return error ? <ErrorLine line={error} /> : <Spinner color={Colors.textSecondary} />;
}

interface BodyProps {
  value: ResonanceSettingsValue;
  settings: Settings;
  scope: Scope;
  view: SettingsView;
  circle?: CircleContext | null;
}

function SettingsBody({ value, settings, scope, view, circle }: BodyProps) {
  const { t } = useTranslation();
  const inherit = inheritKey(scope.scopeKind);
  const { save, isBusy, errorText } = value;
  const thresholds = choiceOptions(RESONANCE_THRESHOLDS, inherit).map((option) => ({
    value: option,
    label: option === INHERIT ? t(inherit!) : thresholdLabel(option, t),
  }));
  return (
    <>
      {view !== 'settings' && <OpenRow count={settings.openCount} />}
      {view !== 'main' && (
        <>
          <ChoiceRow
            title={t('app.resonance.settings.trigger')}
            options={thresholds}
            selected={chosen(settings.thresholdOwn, settings.threshold, inherit)}
            onSelect={(threshold) => void save(SAVE_KEYS.threshold, { threshold })}
            busy={isBusy(SAVE_KEYS.threshold)}
            error={errorText(SAVE_KEYS.threshold)}
          />
          <ChoiceRow
            title={t('app.resonance.settings.notifications')}
            options={notifyOptions(inherit, t)}
            selected={chosen(settings.notifyOwn, settings.notifyLevel, inherit)}
            onSelect={(notifyLevel) => void save(SAVE_KEYS.notify, { notifyLevel })}
            busy={isBusy(SAVE_KEYS.notify)}
            error={errorText(SAVE_KEYS.notify)}
          />
        </>
      )}
      {view === 'settings' ? (
        <EngineSettingRows value={value} engines={settings.engines} inherit={inherit} t={t} />
      ) : (
        <EngineSummaryRows settings={settings} scope={scope} circle={circle} inherit={inherit} />
      )}
    </>
  );
}

function OpenRow({ count }: { count: number }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const caption = useTypeStyle('caption');
  if (count <= 0) return null;
  return (
    <SummaryRow
      title={t('app.resonance.settings.openResonances')}
      lead={<span className={styles.dot} aria-hidden="true" />}
      trail={
        <span className={styles.badge} style={caption}>
          {openBadgeText(count)}
        </span>
      }
      onPress={() => void navigate('/resonance/open')}
    />
  );
}

interface EngineRowsProps {
  value: ResonanceSettingsValue;
  engines: EngineSettings[];
  inherit: string | null;
  t: Translate;
}

function EngineSettingRows({ value, engines, inherit, t }: EngineRowsProps) {
  const { others, birthChart } = splitBirthChart(engines);
  const row = (engine: EngineSettings) => {
    const key = engineSaveKey(engine.key);
    return (
      <EngineSettingRow
        key={engine.key}
        engine={engine}
        inherit={inherit}
        busy={value.isBusy(key)}
        error={value.errorText(key)}
        onState={(state) => void value.save(key, engineStateChange(engine, state))}
        onNotify={(notifyLevel) => void value.save(key, engineChange(engine, { notifyLevel }))}
        onShowPath={(showPath) => void value.save(key, engineChange(engine, { showPath }))}
      />
    );
  };
  return (
    <>
      {others.map(row)}
      {birthChart.length > 0 && (
        <section className={styles.stack}>
          <KSText variant="heading" as="h2" style={{ paddingTop: 8 }}>
            {t('app.resonance.fromBirthChart')}
          </KSText>
          {birthChart.map(row)}
        </section>
      )}
    </>
  );
}

interface SummaryRowsProps {
  settings: Settings;
  scope: Scope;
  circle?: CircleContext | null;
  inherit: string | null;
}

function EngineSummaryRows({ settings, scope, circle, inherit }: SummaryRowsProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return summaryRows(settings.engines).map((row) => {
    if (row.kind === 'birthChart') {
      return (
        <SummaryRow
          key="birthChart"
          title={t('app.resonance.fromBirthChart')}
          status={engineCountText(row.engines.length, t)}
          onPress={() => void navigate(birthChartRoute(scope, circle))}
        />
      );
    }
    const status = engineStatus(row.engine, settings, inherit, t);
    return (
      <SummaryRow
        key={row.engine.key}
        title={engineName(row.engine.key, t)}
        status={status.text}
        tone={status.tone}
        onPress={() => void navigate(engineRoute(row.engine.key, scope, circle))}
      />
    );
  });
}
