import { useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { AccountStatus } from '../../foundation/session/accountStatus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSLink } from '../../foundation/theme/KSLink';
import { KSText } from '../../foundation/theme/KSText';
import { clearReadingCache } from '../../resonance/readings/readingCache';
import { FailureLine } from '../FailureLine';
import { useScreenCall } from '../useScreenCall';
import { patchAccount, type AccountChange } from './api';
import { BirthChartEditor, chartInput, draftOf, type ChartDraft } from './BirthChartEditor';
import { BirthDateEditor } from './BirthDateEditor';
import { birthSummary, dateChange } from './birthRules';
import styles from './birth.module.css';

interface BirthSectionProps {
  status: AccountStatus;
  refreshStatus: () => Promise<void>;
  offline: boolean;
}

// The date of birth with its once-only correction, and the time and place the charts need.
export function BirthSection({ status, refreshStatus, offline }: BirthSectionProps) {
  const { t, locale } = useTranslation();
  const { token } = useAuth();
  const { busy, failure, run } = useScreenCall();
  const [dateText, setDateText] = useState(status.birthDate ?? '');
  const [changingDate, setChangingDate] = useState(false);
  const [spentShown, setSpentShown] = useState(false);
  const [dateSaved, setDateSaved] = useState(false);
  const [chartOpen, setChartOpen] = useState(false);
  const [draft, setDraft] = useState<ChartDraft>(() => draftOf(status.birthChart));
  const blocked = busy || offline || !token;
  const chart = status.birthChart;
  const correction = dateChange(status, new Date());

  const save = (change: AccountChange, after: () => void) =>
    run(async () => {
      setDateSaved(false);
      await patchAccount(token!, change);
      clearReadingCache();
      await refreshStatus();
      after();
    });

  const openDateEditor = () => {
    if (correction === 'spent') return setSpentShown(true);
    setDateText(status.birthDate ?? '');
    setChangingDate(true);
  };

  return (
    <section className={styles.card}>
      {!status.birthDate || changingDate ? (
        <>
          {changingDate && correction === 'notice' && (
            <KSText variant="caption" tone="secondary">
              {t('app.account.birthDateChangeNotice')}
            </KSText>
          )}
          <BirthDateEditor
            value={dateText}
            stored={status.birthDate}
            onChange={setDateText}
            busy={busy}
            disabled={blocked}
            onSave={() =>
              save({ birthDate: dateText }, () => {
                setChangingDate(false);
                setDateSaved(true);
              })
            }
          />
        </>
      ) : (
        <>
          <KSText variant="eyebrow" tone="secondary">
            {t('app.account.birth.dateLabel')}
          </KSText>
          <KSText>{birthSummary(status, locale)}</KSText>
          {dateSaved && <KSText variant="caption">{t('app.account.birth.saved')}</KSText>}
          {spentShown ? (
            <KSText variant="caption" tone="secondary">
              {t('app.account.birthDateChangeSpent')}
            </KSText>
          ) : (
            <KSLink
              label={t('app.account.birth.change')}
              onPress={openDateEditor}
              disabled={blocked}
            />
          )}
        </>
      )}
      {chart?.birthPlace && !chart.placeResolved && (
        <KSText variant="caption">{t('app.account.birthPlaceLocating')}</KSText>
      )}
      {!chart?.birthTimeLocal &&
        !chart?.birthPlace &&
        (chartOpen ? (
          <BirthChartEditor
            draft={draft}
            stored={chart}
            onChange={setDraft}
            busy={busy}
            disabled={blocked}
            onSave={() => save({ birthChart: chartInput(draft) }, () => setChartOpen(false))}
            onCancel={() => {
              setDraft(draftOf(chart));
              setChartOpen(false);
            }}
          />
        ) : (
          <KSButton
            label={t('app.account.matchingPrompt')}
            variant="earth"
            onPress={() => setChartOpen(true)}
            disabled={blocked}
          />
        ))}
      <FailureLine text={failure} tone="amber" />
    </section>
  );
}
