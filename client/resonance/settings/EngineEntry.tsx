import { useContext, useState, type ReactNode } from 'react';
import { useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh, ScreenRefreshContext } from '../../foundation/navigation/ScreenRefresh';
import { KSText } from '../../foundation/theme/KSText';
import type { Scope } from '../terms/scope';
import { TermScreenFrame } from '../terms/TermScreenFrame';
import { engineChange } from './choices';
import { HelpButton } from './HelpButton';
import { engineName, inheritKey } from './labels';
import type { EngineChange, EngineSettings, ResonanceSettings } from './records';
import { Loading } from './ResonanceSettings';
import { CircleScopeChips, ExtraChip, ScopeChips } from './ScopeChips';
import { useScreenScope, type ScreenScope } from './scopeChoice';
import { useResonanceSettings } from './useResonanceSettings';

export interface EngineContext {
  scope: Scope;
  engine: EngineSettings;
  settings: ResonanceSettings;
  // Saves one change of this engine, fixing an inheriting engine's state as it is now.
  saveEngine(key: string, change: Omit<EngineChange, 'key' | 'state'>): Promise<boolean>;
  busy: string | null; // the key of the latest save still running
  isBusy(key: string): boolean;
  errorText(...keys: string[]): string | null;
  inherit: string | null; // the scope's inherit label key
}

interface EngineEntryProps {
  engineKey: string;
  helpTopic?: string;
  caption?: string;
  hideScope?: boolean;
  browse?(scope: Scope): ReactNode; // what the "everything" chip shows
  children?(context: EngineContext): ReactNode;
  setup?(context: EngineContext): ReactNode; // while the engine is not set up
}

// The frame of every engine screen: its header, the scope chips and the engine's settings for
// the chosen scope, with "Refresh" running the screen's loads again (also those of a screen that
// wraps it in its own ScreenRefresh to load something beside it).
export function EngineEntry(props: EngineEntryProps) {
  const outer = useContext(ScreenRefreshContext);
  if (outer) return <EngineEntryContent {...props} />;
  return (
    <ScreenRefresh>
      <EngineEntryContent {...props} />
    </ScreenRefresh>
  );
}

function EngineEntryContent(props: EngineEntryProps) {
  const { t } = useTranslation();
  const [query] = useSearchParams();
  const chosen = useScreenScope(Object.fromEntries(query), true);
  const [browsing, setBrowsing] = useState(false);
  const { scope } = chosen;
  const help = props.helpTopic && <HelpButton topic={props.helpTopic} />;
  const everything = props.browse && (
    <ExtraChip
      icon="children"
      label={t('app.resonance.scope.everything')}
      active={browsing}
      onPress={() => setBrowsing(true)}
    />
  );
  return (
    <TermScreenFrame title={engineName(props.engineKey, t)} caption={props.caption} actions={help}>
      {!props.hideScope && (
        <Chips
          chosen={chosen}
          trailing={everything}
          browsing={browsing}
          onLevel={() => setBrowsing(false)}
        />
      )}
      {browsing && scope && props.browse
        ? props.browse(scope)
        : scope && (
            <EngineBody key={`${scope.scopeKind}:${scope.scopeId}`} scope={scope} {...props} />
          )}
    </TermScreenFrame>
  );
}

interface ChipsProps {
  chosen: ScreenScope;
  trailing: ReactNode;
  browsing: boolean;
  onLevel(): void; // a level was chosen
}

// Chips for the levels the screen's address allows; none for the nearby scope.
export function Chips({ chosen, trailing, browsing, onLevel }: ChipsProps) {
  if (chosen.chips === 'none') return null;
  if (chosen.chips === 'circle') {
    return (
      <CircleScopeChips
        scope={chosen.scope}
        identityId={chosen.circle.identityId}
        trailing={trailing}
        browsing={browsing}
        onLevel={(level) => {
          onLevel();
          chosen.setLevel(level);
        }}
      />
    );
  }
  return (
    <ScopeChips
      scope={chosen.scope}
      short={Boolean(trailing)}
      trailing={trailing}
      browsing={browsing}
      onLevel={(level) => {
        onLevel();
        chosen.setLevel(level);
      }}
    />
  );
}

function EngineBody({ scope, engineKey, children, setup }: EngineEntryProps & { scope: Scope }) {
  const { t } = useTranslation();
  const value = useResonanceSettings(scope);
  const { settings } = value;
  if (!settings) return <Loading error={value.loadError} />;
  const engine = settings.engines.find((item) => item.key === engineKey);
  const notAvailable = (
    <KSText tone="secondary" as="p">
      {t('app.resonance.notAvailable')}
    </KSText>
  );
  if (!engine) return notAvailable;
  const context: EngineContext = {
    scope,
    engine,
    settings,
    saveEngine: (key, change) => value.save(key, engineChange(engine, change)),
    busy: value.busy,
    isBusy: value.isBusy,
    errorText: value.errorText,
    inherit: inheritKey(scope.scopeKind),
  };
  if (!engine.isImplemented) {
    return (
      <>
        {notAvailable}
        {children?.(context)}
      </>
    );
  }
  if (!engine.isSetUp && setup) return setup(context);
  return children?.(context) ?? null;
}
