import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { AllTermLevel } from './AllTermLevel';
import { OwnTermLevel } from './OwnTermLevel';
import { useTermParams } from './termParams';
import { TermScreenFrame } from './TermScreenFrame';
import { useScopeTerms } from './useScopeTerms';

export function TermChildrenScreen() {
  return (
    <ScreenRefresh>
      <TermChildrenContent />
    </ScreenRefresh>
  );
}

// What lies under a term: the whole taxonomy's children ("all"), or the scope's own listed terms.
function TermChildrenContent() {
  const { t } = useTranslation();
  const { id, name, kind, view, scope } = useTermParams();
  const terms = useScopeTerms(scope, kind);
  const all = view === 'all';
  return (
    <TermScreenFrame
      title={name}
      caption={t(all ? 'app.resonance.terms.everythingCaption' : 'app.resonance.terms.belowThis')}
    >
      {all ? (
        <AllTermLevel key={id} scope={scope} kind={kind} parentId={id} terms={terms} />
      ) : (
        <OwnTermLevel key={id} scope={scope} kind={kind} parentId={id} terms={terms} />
      )}
    </TermScreenFrame>
  );
}
