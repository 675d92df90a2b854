import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { Translate } from '../../foundation/i18n/translate';
import { KSText } from '../../foundation/theme/KSText';
import { ErrorLine } from '../terms/ErrorLine';
import { chosen, choiceOptions, shownState } from './choices';
import { engineName, notifyLabel } from './labels';
import { OptionList, type Option } from './OptionList';
import {
  INHERIT,
  RESONANCE_NOTIFY_LEVELS,
  type EngineSettings,
  type EngineState,
  type Inherit,
  type NotifyLevel,
} from './records';
import { RowHead } from './RowHead';
import styles from './settings.module.css';

interface EngineSettingRowProps {
  engine: EngineSettings;
  inherit: string | null; // the scope's inherit label key, null for the account's defaults
  busy: boolean;
  error: string | null;
  onState(state: EngineState): void;
  onNotify(level: NotifyLevel | Inherit): void;
  onShowPath(showPath: boolean): void;
}

export function notifyOptions(
  inherit: string | null,
  t: Translate,
): Option<NotifyLevel | Inherit>[] {
  return choiceOptions(RESONANCE_NOTIFY_LEVELS, inherit).map((value) => ({
    value,
    label: value === INHERIT ? t(inherit!) : notifyLabel(value, t),
  }));
}

// One engine in the settings view: whether it runs here, how it notifies, and whether others may
// see the member as the link.
export function EngineSettingRow({
  engine,
  inherit,
  busy,
  error,
  onState,
  onNotify,
  onShowPath,
}: EngineSettingRowProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const name = engineName(engine.key, t);
  if (!engine.isImplemented) {
    return (
      <div className={`${styles.row}`}>
        <KSText variant="bodyStrong">{name}</KSText>
        <KSText variant="caption" tone="secondary">
          {t('app.resonance.notAvailable')}
        </KSText>
      </div>
    );
  }
  const onOff = (on: boolean) => t(on ? 'app.resonance.on' : 'app.resonance.off');
  const state = shownState(engine, inherit);
  const notify = chosen(engine.notifyOwn, engine.notifyLevel, inherit);
  const stateOptions: Option<EngineState>[] = [
    ...(inherit ? [{ value: 'inherit' as const, label: t(inherit) }] : []),
    { value: 'on', label: onOff(true) },
    { value: 'off', label: onOff(false) },
  ];
  const pathOptions: Option<'on' | 'off'>[] = [
    { value: 'on', label: onOff(true) },
    { value: 'off', label: onOff(false) },
  ];
  const showPathTitle = t('app.resonance.settings.showPath');
  // Pressing what is chosen already changes nothing.
  const unless =
    <T,>(current: T, act: (value: T) => void) =>
    (value: T) => {
      if (value !== current) act(value);
    };
  return (
    <div className={styles.stack}>
      <RowHead
        title={name}
        note={engine.hasShowPath ? `${showPathTitle} · ${onOff(engine.showPath)}` : undefined}
        value={engine.on ? `${onOff(true)} · ${notifyLabel(engine.notifyLevel, t)}` : onOff(false)}
        valueTone={engine.on ? 'hero' : 'secondary'}
        busy={busy}
        open={open}
        onToggle={() => setOpen(!open)}
      >
        <OptionList
          label={name}
          options={stateOptions}
          isChosen={(value) => value === state}
          onPress={unless(state, onState)}
          disabled={busy}
        />
        <KSText variant="caption" tone="secondary">
          {t('app.resonance.settings.notifications')}
        </KSText>
        <OptionList
          label={t('app.resonance.settings.notifications')}
          options={notifyOptions(inherit, t)}
          isChosen={(value) => value === notify}
          onPress={unless(notify, onNotify)}
          disabled={busy}
        />
        {engine.hasShowPath && (
          <>
            <KSText variant="caption" tone="secondary">
              {showPathTitle}
            </KSText>
            <OptionList
              label={showPathTitle}
              options={pathOptions}
              isChosen={(value) => (value === 'on') === engine.showPath}
              onPress={unless(engine.showPath ? 'on' : 'off', (value) =>
                onShowPath(value === 'on'),
              )}
              disabled={busy}
            />
          </>
        )}
      </RowHead>
      <ErrorLine line={error} />
    </div>
  );
}
