import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ErrorLine } from '../terms/ErrorLine';
import {
  SAVE_KEYS,
  facetsHead,
  inheritFacetsChoice,
  inheritsFacets,
  toggledFacets,
} from './choices';
import type { EngineContext } from './EngineEntry';
import { facetName } from './labels';
import { OptionList } from './OptionList';
import { INHERIT, facetsOnOf, type EngineSettings } from './records';
import { RowHead } from './RowHead';
import styles from './settings.module.css';

interface FacetRowProps {
  engine: EngineSettings;
  inherit: string | null; // the scope's inherit label key, null for the account's defaults
  busy: boolean;
  error: string | null;
  onFacets(facets: string): void; // keys joined with ",", "" for none, or "Inherit"
}

// What an engine asks about; hidden for an engine without facets.
export function FacetRow({ engine, inherit, busy, error, onFacets }: FacetRowProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  if (engine.facets.length === 0) return null;
  const title = t('app.resonance.settings.askAbout');
  const inheriting = inherit !== null && inheritsFacets(engine);
  const on = facetsOnOf(engine);
  const options = [
    ...(inherit ? [{ value: INHERIT as string, label: t(inherit) }] : []),
    ...(inheriting
      ? []
      : engine.facets.map((facet) => ({ value: facet, label: facetName(facet, t) }))),
  ];
  return (
    <div className={styles.stack}>
      <RowHead
        title={title}
        value={facetsHead(engine, t)}
        busy={busy}
        open={open}
        onToggle={() => setOpen(!open)}
      >
        <OptionList
          multiple
          label={title}
          options={options}
          isChosen={(value) => (value === INHERIT ? inheriting : on.includes(value))}
          onPress={(value) =>
            onFacets(value === INHERIT ? inheritFacetsChoice(engine) : toggledFacets(engine, value))
          }
          disabled={busy}
        />
      </RowHead>
      <ErrorLine line={error} />
    </div>
  );
}

// The facet row of an engine screen, saving through the screen's frame.
export function EngineFacetRow({ engine, inherit, isBusy, errorText, saveEngine }: EngineContext) {
  return (
    <FacetRow
      engine={engine}
      inherit={inherit}
      busy={isBusy(SAVE_KEYS.facets)}
      error={errorText(SAVE_KEYS.facets)}
      onFacets={(facets) => void saveEngine(SAVE_KEYS.facets, { facets })}
    />
  );
}
