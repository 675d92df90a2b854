import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { ScreenRefresh } from '../../foundation/navigation/ScreenRefresh';
import { useAuth } from '../../foundation/session/AuthProvider';
import { IconButton } from '../../foundation/theme/IconButton';
import { Icon } from '../../foundation/theme/icons';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { matchingNames, titleName } from './names';
import { LoadState } from './OwnTermLevel';
import type { Term } from './records';
import { termSettingsRoute } from './routes';
import { RelatedTerms } from './RelatedTerms';
import { TermReport } from './TermReport';
import { useTermParams } from './termParams';
import { TermScreenFrame } from './TermScreenFrame';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { useOneAction } from './useOneAction';
import { useScopeTerms, type ScopeTermsValue } from './useScopeTerms';
import { useTerm, type TermValue } from './useTerm';

export function TermScreen() {
  return (
    <ScreenRefresh>
      <TermScreenContent />
    </ScreenRefresh>
  );
}

// One term: whether it is on the scope's list, what it means, what it goes by, where it stands
// in the taxonomy, and its report.
function TermScreenContent() {
  const { t, locale } = useTranslation();
  const navigate = useNavigate();
  const { id, name, kind, scope } = useTermParams();
  const terms = useScopeTerms(scope, kind);
  const loaded = useTerm(id);
  const term = loaded.term;
  const title = titleName(term?.names ?? [], locale, name);
  const members = term?.memberCount ?? 0;
  const caption =
    members === 1
      ? t('app.resonance.terms.usedByOne')
      : members > 1
        ? t('app.resonance.terms.usedBy', { count: members })
        : undefined;
  const gear = term && (
    <IconButton
      icon="gear"
      label={t('app.resonance.terms.namesAndDescription')}
      onPress={() => void navigate(termSettingsRoute({ id, name: title }))}
    />
  );

  return (
    <TermScreenFrame title={title} caption={caption} actions={gear}>
      {term ? (
        <>
          {loaded.error && <LoadState error={loaded.error} />}
          <TermContent key={term.id} term={term} title={title} loaded={loaded} terms={terms} />
        </>
      ) : (
        <LoadState error={loaded.error} />
      )}
    </TermScreenFrame>
  );
}

interface ContentProps {
  term: Term;
  title: string;
  loaded: TermValue;
  terms: ScopeTermsValue;
}

function TermContent({ term, title, loaded, terms }: ContentProps) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const action = useOneAction<'parent' | 'child' | 'report'>();
  const { kind, scope } = useTermParams();
  const others = matchingNames(term.names, locale).filter((each) => each.name !== title);
  const listError = terms.errorFor === term.id ? terms.error : null;

  return (
    <>
      <div className={styles.section}>
        {terms.listed.has(term.id) ? (
          <span className={styles.listed}>
            <Icon name="check" size={16} />
            <KSText variant="caption" as="span" style={{ color: 'inherit' }}>
              {t('app.resonance.terms.inYourList')}
            </KSText>
          </span>
        ) : terms.isBusy(term.id) ? (
          <div aria-busy="true">
            <Spinner color={Colors.textSecondary} />
          </div>
        ) : (
          <KSButton
            label={t('app.resonance.terms.addToMyList')}
            disabled={!token || !terms.terms}
            onPress={() => void terms.add(term.id)}
          />
        )}
        <ErrorLine line={listError} />
      </div>
      <section className={styles.section}>
        <KSText variant="heading" as="h2">
          {t('app.resonance.terms.description')}
        </KSText>
        <KSText
          tone={term.description?.text ? 'primary' : 'secondary'}
          style={{ whiteSpace: 'pre-wrap' }}
        >
          {term.description?.text || t('app.resonance.terms.noDescription')}
        </KSText>
      </section>
      {others.length > 0 && (
        <section className={styles.section}>
          <KSText variant="heading" as="h2">
            {t('app.resonance.terms.names')}
          </KSText>
          <KSText>{others.map((each) => each.name).join(' · ')}</KSText>
        </section>
      )}
      {(['parents', 'children'] as const).map((side) => (
        <RelatedTerms
          key={side}
          side={side}
          term={term}
          title={title}
          kind={kind}
          scope={scope}
          terms={terms}
          action={action}
          onChanged={loaded.replace}
        />
      ))}
      <TermReport termId={term.id} action={action} />
    </>
  );
}
