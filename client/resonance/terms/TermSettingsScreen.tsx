import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { KSText } from '../../foundation/theme/KSText';
import { titleName } from './names';
import { LoadState } from './OwnTermLevel';
import { TermDescriptionEditor } from './TermDescriptionEditor';
import { TermNamesEditor } from './TermNamesEditor';
import { useTermParams } from './termParams';
import { TermScreenFrame } from './TermScreenFrame';
import { useOneAction } from './useOneAction';
import { useTerm } from './useTerm';

export function TermSettingsScreen() {
  return (
    <ScreenRefresh>
      <TermSettingsContent />
    </ScreenRefresh>
  );
}

// What a term says and what it goes by, open to everybody's improvements.
function TermSettingsContent() {
  const { t, locale } = useTranslation();
  const { id, name } = useTermParams();
  const loaded = useTerm(id);
  const action = useOneAction<string>();
  const term = loaded.term;
  return (
    <TermScreenFrame
      title={t('app.resonance.terms.namesAndDescription')}
      caption={titleName(term?.names ?? [], locale, name)}
    >
      <KSText tone="secondary">{t('app.resonance.terms.editIntro')}</KSText>
      {term ? (
        <>
          {loaded.error && <LoadState error={loaded.error} />}
          <TermDescriptionEditor
            key={`description-${term.id}`}
            term={term}
            action={action}
            onChanged={loaded.replace}
          />
          <TermNamesEditor
            key={`names-${term.id}`}
            term={term}
            action={action}
            onChanged={loaded.replace}
          />
        </>
      ) : (
        <LoadState error={loaded.error} />
      )}
    </TermScreenFrame>
  );
}
