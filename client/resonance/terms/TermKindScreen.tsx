import { useSearchParams } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { useAuth } from '../../foundation/session/AuthProvider';
import type { TermKind } from './records';
import { parseScope } from './scope';
import { TaxonomyBrowser } from './TaxonomyBrowser';
import { TermEditor } from './TermEditor';
import { TermScreenFrame } from './TermScreenFrame';
import { useScopeTerms } from './useScopeTerms';

export function TermKindScreen({ kind }: { kind: TermKind }) {
  return (
    <ScreenRefresh>
      <TermKindContent kind={kind} />
    </ScreenRefresh>
  );
}

// "/resonance/interests" and "/resonance/skills": the scope's list with its editor, and the whole
// taxonomy under it. Both share one list, so a term added in either shows in both at once.
function TermKindContent({ kind }: { kind: TermKind }) {
  const { t } = useTranslation();
  const { playerId } = useAuth();
  const [query] = useSearchParams();
  const scope = parseScope(Object.fromEntries(query), playerId ?? '');
  const terms = useScopeTerms(scope, kind);
  return (
    <TermScreenFrame
      title={t(kind === 'Skill' ? 'app.screens.resonanceSkills' : 'app.screens.resonanceInterests')}
    >
      <TermEditor scope={scope} kind={kind} terms={terms} />
      <TaxonomyBrowser scope={scope} kind={kind} terms={terms} />
    </TermScreenFrame>
  );
}
