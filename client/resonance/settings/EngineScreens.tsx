import { KSText } from '../../foundation/theme/KSText';
import { ErrorLine } from '../terms/ErrorLine';
import type { TermKind } from '../terms/records';
import { TaxonomyBrowser } from '../terms/TaxonomyBrowser';
import { TermEditor } from '../terms/TermEditor';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { SAVE_KEYS } from './choices';
import { EngineEntry, type EngineContext } from './EngineEntry';
import { EngineFacetRow } from './FacetRow';
import { missingInputText } from './labels';
import { SetupLink } from './SetupLink';
import styles from './settings.module.css';

// "/resonance/interests" and "/resonance/skills": the scope's list with its editor; "everything"
// browses the whole taxonomy.
export function TermEngineScreen({ kind }: { kind: TermKind }) {
  const skills = kind === 'Skill';
  return (
    <EngineEntry
      engineKey={skills ? 'Skills' : 'Interests'}
      helpTopic={skills ? 'skills' : 'interests'}
      browse={(scope) => <TaxonomyBrowser scope={scope} kind={kind} />}
    >
      {({ scope }) => <TermEditor scope={scope} kind={kind} />}
    </EngineEntry>
  );
}

// "/resonance/music" and "/resonance/contacts": announced engines that read nothing yet.
export function LaterEngineScreen({ engineKey }: { engineKey: 'Music' | 'Contacts' }) {
  const { t } = useTranslation();
  const later =
    engineKey === 'Music' ? 'app.resonance.music.later' : 'app.resonance.contacts.later';
  return (
    <EngineEntry
      engineKey={engineKey}
      setup={() => (
        <KSText tone="secondary" as="p">
          {t(later)}
        </KSText>
      )}
    />
  );
}

// "/resonance/external": an engine the service added, shown by what its settings say.
export function ExternalEngineScreen({ engineKey }: { engineKey: string }) {
  return (
    <EngineEntry engineKey={engineKey} setup={(context) => <ExternalSetup {...context} />}>
      {(context) => <ExternalSettings {...context} />}
    </EngineEntry>
  );
}

function ExternalSetup({ engine }: EngineContext) {
  const { t } = useTranslation();
  return (
    <div className={styles.stack}>
      <KSText tone="hero" as="p">
        {missingInputText(engine.inputs, engine.key, t)}
      </KSText>
      <SetupLink url={engine.setupUrl} />
    </div>
  );
}

function ExternalSettings(context: EngineContext) {
  const { t } = useTranslation();
  const { engine, saveEngine, busy, errorText } = context;
  return (
    <>
      <EngineFacetRow {...context} />
      {engine.hasShowPath && (
        <div className={styles.stack}>
          <label className={`${styles.row} ${styles.switchRow}`}>
            <KSText variant="bodyStrong">{t('app.resonance.settings.showPath')}</KSText>
            <input
              type="checkbox"
              role="switch"
              checked={engine.showPath}
              disabled={busy !== null}
              onChange={(event) =>
                void saveEngine(SAVE_KEYS.showPath, { showPath: event.target.checked })
              }
            />
          </label>
          <ErrorLine line={errorText(SAVE_KEYS.showPath)} />
        </div>
      )}
    </>
  );
}
