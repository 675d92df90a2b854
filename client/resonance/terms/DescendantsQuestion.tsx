import { useEffect, useId, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { descendantsOf } from './levels';
import type { ScopeTermsValue } from './useScopeTerms';
import styles from './terms.module.css';

interface QuestionProps {
  name: string;
  onOnly: () => void;
  onAll: () => void;
  onCancel: () => void;
}

// "Also remove everything under …?", in the row's footer. It takes the focus when it appears and
// hands it back to the remove button when cancelled.
function DescendantsQuestion({ name, onOnly, onAll, onCancel }: QuestionProps) {
  const { t } = useTranslation();
  const id = useId();
  const box = useRef<HTMLDivElement>(null);
  const [opener] = useState(() => document.activeElement as HTMLElement | null);
  useEffect(() => box.current?.querySelector('button')?.focus(), []);
  const cancel = () => {
    onCancel();
    if (opener?.isConnected) opener.focus();
  };
  return (
    <div ref={box} className={styles.section} role="group" aria-labelledby={id}>
      <KSText as="p">
        <span id={id}>{t('app.resonance.terms.removeDescendants', { name })}</span>
      </KSText>
      <div className={styles.inline}>
        <KSButton
          compact
          variant="secondary"
          label={t('app.resonance.terms.onlyThisOne')}
          onPress={onOnly}
        />
        <KSButton
          compact
          variant="secondary"
          label={t('app.resonance.terms.allOfThem')}
          onPress={onAll}
        />
        <KSButton
          compact
          variant="ghost"
          label={t('app.resonance.terms.cancel')}
          onPress={cancel}
        />
      </div>
    </div>
  );
}

// Removing from a scope's list: a term with listed terms under it asks first whether they go too
// ("All of them" is one write with a Remove for each); any other term goes at once.
export function useRemoval(terms: ScopeTermsValue) {
  const [asking, setAsking] = useState<string | null>(null);
  const resolved = terms.terms?.resolved ?? [];
  const under = (termId: string) => descendantsOf(resolved, termId).map((entry) => entry.termId);

  return {
    remove(termId: string) {
      if (under(termId).length > 0) setAsking(termId);
      else void terms.remove(termId);
    },
    question(termId: string, name: string) {
      if (asking !== termId) return null;
      const answer = (descendantIds: string[]) => {
        setAsking(null);
        void terms.remove(termId, descendantIds);
      };
      return (
        <DescendantsQuestion
          name={name}
          onOnly={() => answer([])}
          onAll={() => answer(under(termId))}
          onCancel={() => setAsking(null)}
        />
      );
    },
  };
}
