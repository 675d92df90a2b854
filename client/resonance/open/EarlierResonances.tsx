import { Link } from 'react-router';
import { formatInstant } from '../../foundation/gates/dates';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSText } from '../../foundation/theme/KSText';
import conn from '../../connections/connections.module.css';
import terms from '../terms/terms.module.css';
import { resonanceAddress, revealAddress } from './addresses';
import { contextLine, strengthWord } from './labels';
import type { Resonance } from './records';

const DATE: Intl.DateTimeFormatOptions = { year: 'numeric', month: 'short', day: 'numeric' };

// "Earlier": the pair's former resonances, each opening its reveal when there is one.
export function EarlierResonances({ history }: { history: readonly Resonance[] }) {
  const { t, locale } = useTranslation();
  if (history.length === 0) return null;
  const label = t('app.resonanceOpen.earlier');
  return (
    <section className={terms.section} aria-label={label}>
      <KSText variant="eyebrow" tone="secondary" as="h2">
        {label}
      </KSText>
      <ul className={terms.list}>
        {history.map((earlier) => {
          const date = earlier.computedUtc ? formatInstant(earlier.computedUtc, locale, DATE) : '';
          const context = contextLine(earlier.contextKind, earlier.contextName, t);
          return (
            <li key={earlier.id} className={conn.row}>
              <Link
                className={conn.rowOpen}
                to={earlier.revealed ? revealAddress(earlier.id) : resonanceAddress(earlier.id)}
              >
                <span className={terms.rowText}>
                  <KSText variant="bodyStrong">
                    {context ? t('app.resonanceOpen.earlierRow', { date, context }) : date}
                  </KSText>
                  <KSText variant="caption" tone="secondary">
                    {strengthWord(earlier.strength, t)}
                  </KSText>
                </span>
              </Link>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
