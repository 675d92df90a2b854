import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { Translate } from '../../foundation/i18n/translate';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { errorLine } from '../../foundation/transport';
import { AllTermLevel } from './AllTermLevel';
import { optimizeTerms } from './api';
import type { OptimizeResult, TermKind } from './records';
import type { Scope } from './scope';
import { ErrorLine } from './ErrorLine';
import styles from './terms.module.css';
import { useScopeTerms, type ScopeTermsValue } from './useScopeTerms';

interface TaxonomyBrowserProps {
  scope: Scope;
  kind: TermKind;
  /** The scope's list when the screen shares it with an editor; else the browser loads its own. */
  terms?: ScopeTermsValue;
}

// The whole taxonomy of a kind from the top, with the request to review how it is grouped.
export function TaxonomyBrowser({ terms, ...props }: TaxonomyBrowserProps) {
  return terms ? <Browser {...props} terms={terms} /> : <BrowserWithOwnList {...props} />;
}

function BrowserWithOwnList(props: Omit<TaxonomyBrowserProps, 'terms'>) {
  return <Browser {...props} terms={useScopeTerms(props.scope, props.kind)} />;
}

type Run = { result: OptimizeResult } | { error: unknown };

function Browser({ scope, kind, terms }: TaxonomyBrowserProps & { terms: ScopeTermsValue }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const [round, setRound] = useState(0);
  const [running, setRunning] = useState(false);
  const [run, setRun] = useState<Run | null>(null);

  async function optimize() {
    if (!token || running) return;
    setRunning(true);
    try {
      const result = await optimizeTerms(token, kind);
      setRun({ result });
      setRound((current) => current + 1);
    } catch (error) {
      setRun({ error });
    } finally {
      setRunning(false);
    }
  }

  return (
    <section className={styles.section}>
      <KSText variant="heading" as="h2">
        {t('app.resonance.terms.everything')}
      </KSText>
      <AllTermLevel scope={scope} kind={kind} terms={terms} round={round} />
      <div className={styles.inline}>
        <KSButton
          variant="secondary"
          label={t('app.resonance.terms.optimize')}
          loading={running}
          disabled={!token || running}
          onPress={() => void optimize()}
        />
      </div>
      {run && 'error' in run ? (
        <ErrorLine line={errorLine(run.error, t)} />
      ) : (
        <KSText variant="caption" tone="secondary" as="p">
          <span role="status">{optimizeCaption(run?.result ?? null, t)}</span>
        </KSText>
      )}
    </section>
  );
}

// What the caption under Optimize says before any run and after each.
export function optimizeCaption(result: OptimizeResult | null, t: Translate): string {
  if (!result) return t('app.resonance.terms.optimizeHint');
  if (result.failed) return t('app.resonance.terms.optimizeFailed');
  if (!result.called) return t('app.resonance.terms.optimizeNothing');
  return t('app.resonance.terms.optimizeDone', {
    reviewed: result.reviewed,
    parents: result.parentsCreated,
    links: result.linksAdded,
    names: result.namesAdded,
  });
}
