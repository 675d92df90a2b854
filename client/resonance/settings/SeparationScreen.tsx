import { useCallback, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSText } from '../../foundation/theme/KSText';
import { errorLine } from '../../foundation/transport';
import type { Scope } from '../terms/scope';
import { fetchSeparationStats } from './api';
import { EngineEntry } from './EngineEntry';
import type { SeparationStats } from './records';
import { Loading } from './ResonanceSettings';
import styles from './settings.module.css';

// "/resonance/separation": how many people are one, two and more steps away.
export function SeparationScreen() {
  return (
    <EngineEntry engineKey="Separation" helpTopic="separation" hideScope>
      {({ scope }) => <SeparationBody scope={scope} />}
    </EngineEntry>
  );
}

function SeparationBody({ scope }: { scope: Scope }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const [stats, setStats] = useState<SeparationStats | null>(null);
  const [error, setError] = useState<string | null>(null);
  const load = useCallback(() => {
    if (!token) return;
    fetchSeparationStats(token, scope).then(
      (answer) => {
        setStats(answer);
        setError(null);
      },
      (failure: unknown) => setError(errorLine(failure, t)),
    );
  }, [token, scope, t]);
  useScreenFocus(load);
  if (!stats) return <Loading error={error} />;
  const far = stats.third !== null || stats.fourth !== null;
  return (
    <div className={styles.stack}>
      <div className={styles.boxes}>
        <CountBox count={stats.first} label={t('app.resonance.separation.oneStep')} />
        <CountBox count={stats.second} label={t('app.resonance.separation.twoSteps')} />
        {far && (
          <>
            <CountBox count={stats.third ?? 0} label={t('app.resonance.separation.threeSteps')} />
            <CountBox count={stats.fourth ?? 0} label={t('app.resonance.separation.fourSteps')} />
          </>
        )}
      </div>
      {stats.inCircleFirst !== null && stats.inCircleSecond !== null && (
        <KSText as="p">
          {t('app.resonance.separation.inCircle', {
            first: stats.inCircleFirst,
            second: stats.inCircleSecond,
          })}
        </KSText>
      )}
      <KSText variant="caption" tone="secondary" as="p">
        {t('app.resonance.separation.caption')}
      </KSText>
      {!stats.on && (
        <KSText tone="accent" as="p">
          {t('app.resonance.separation.off')}
        </KSText>
      )}
    </div>
  );
}

function CountBox({ count, label }: { count: number; label: string }) {
  return (
    <div className={styles.row} role="group" aria-label={label}>
      <KSText variant="title">{String(count)}</KSText>
      <KSText variant="caption" tone="secondary">
        {label}
      </KSText>
    </div>
  );
}
