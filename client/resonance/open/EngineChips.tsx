import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { Translate } from '../../foundation/i18n/translate';
import conn from '../../connections/connections.module.css';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import { engineName, facetName } from '../settings/labels';
import chips from '../settings/settings.module.css';
import { joinCaption } from './labels';
import styles from './open.module.css';
import type { MatchedEngine } from './records';

const SKILL_DIRECTIONS = {
  mine: 'app.resonanceOpen.skillMine',
  theirs: 'app.resonanceOpen.skillTheirs',
} as const;

export function engineChipText(engine: MatchedEngine, t: Translate): string {
  const direction =
    engine.key === 'Skills' && engine.direction ? t(SKILL_DIRECTIONS[engine.direction]) : null;
  return joinCaption(
    engineName(engine.key, t),
    direction,
    engine.facet && facetName(engine.facet, t),
  );
}

// What matched: one chip per engine, with its side of a skill and its facet.
export function EngineChips({ engines }: { engines: readonly MatchedEngine[] }) {
  const { t } = useTranslation();
  const caption = useTypeStyle('caption');
  if (engines.length === 0) return null;
  return (
    <ul className={`${chips.chipRow} ${conn.centred} ${styles.plainList}`}>
      {engines.map((engine, index) => (
        <li key={index} className={`${chips.chip} ${styles.staticChip}`} style={caption}>
          {engineChipText(engine, t)}
        </li>
      ))}
    </ul>
  );
}
