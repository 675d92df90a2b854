import { useState } from 'react';
import conn from '../connections/connections.module.css';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { GENERIC_ERROR_KEY } from '../foundation/transport';
import { LOCAL_ID_PREFIX } from '../resonance/identity/identityRecord';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { useCircles } from './CirclesProvider';
import { IdentityChoice } from './IdentityChoice';
import { typeKey } from './model';
import type { LocationSuggestion } from './records';

type Answer = 'join' | 'dismiss';

// "Are you at …?": joins a circle the member keeps opening the app inside, or lets it be.
export function LocationJoinCard({ suggestion }: { suggestion: LocationSuggestion }) {
  const { t } = useTranslation();
  const { defaultIdentityId, confirmLocation, dismissLocation } = useCircles();
  const [chosen, setChosen] = useState<string | null>(null);
  const [running, setRunning] = useState<Answer | null>(null);
  const [failed, setFailed] = useState(false);
  const { circle, count } = suggestion;
  const identityId = chosen && !chosen.startsWith(LOCAL_ID_PREFIX) ? chosen : defaultIdentityId;

  async function answer(kind: Answer, call: () => Promise<unknown>) {
    setRunning(kind);
    setFailed(false);
    try {
      await call();
    } catch {
      setFailed(true);
    } finally {
      setRunning(null);
    }
  }

  return (
    <section className={terms.card} aria-label={circle.name}>
      <KSText variant="heading" as="h2">
        {t('app.circles.locationJoin.title', { name: circle.name })}
      </KSText>
      <KSText tone="secondary" as="p">
        {t('app.circles.locationJoin.body', { type: t(typeKey(circle.type)), count })}
      </KSText>
      <IdentityChoice
        label={t('app.circles.joinAs')}
        selectedId={identityId}
        onSelect={setChosen}
        disabled={running !== null}
      />
      <ErrorLine line={failed ? t(GENERIC_ERROR_KEY) : null} />
      <div className={conn.buttons}>
        <KSButton
          label={t('app.circles.locationJoin.join')}
          loading={running === 'join'}
          disabled={!identityId || running !== null}
          onPress={() =>
            identityId && void answer('join', () => confirmLocation(circle.id, identityId))
          }
        />
        <KSButton
          label={t('app.circles.locationJoin.notNow')}
          variant="secondary"
          loading={running === 'dismiss'}
          disabled={running !== null}
          onPress={() => void answer('dismiss', () => dismissLocation(circle.id))}
        />
      </div>
    </section>
  );
}
