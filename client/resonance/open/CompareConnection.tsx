import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import conn from '../../connections/connections.module.css';
import { ErrorLine } from '../terms/ErrorLine';
import { useOneAction } from '../terms/useOneAction';
import { revealAddress } from './addresses';
import { compareConnection } from './api';
import type { Resonance } from './records';

// "See how you resonate" on an accepted connection: the service compares the two of them, and
// once both asked the reveal opens. The last answer stays while the screen does.
export function CompareConnection({ connectionId }: { connectionId: string }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const navigate = useNavigate();
  const action = useOneAction<'compare'>();
  const [answer, setAnswer] = useState<Resonance | null>(null);
  const openReveal = (resonance: Resonance) => void navigate(revealAddress(resonance.id));
  const compare = () =>
    void action.run('compare', async () => {
      const compared = await compareConnection(token ?? '', connectionId);
      setAnswer(compared);
      if (compared.revealed) openReveal(compared);
    });
  const button = (key: string) => (
    <div className={conn.buttons}>
      <KSButton
        label={t(`app.resonanceOpen.${key}`)}
        variant="secondary"
        disabled={action.busy}
        loading={action.running === 'compare'}
        onPress={compare}
      />
    </div>
  );
  return (
    <div className={conn.column}>
      {answer?.revealed ? (
        <div className={conn.buttons}>
          <KSButton
            label={t('app.resonanceOpen.seeWhy')}
            variant="secondary"
            onPress={() => openReveal(answer)}
          />
        </div>
      ) : answer ? (
        <>
          <KSText tone="secondary" as="p">
            {t('app.resonanceOpen.waiting')}
          </KSText>
          {button('checkAgain')}
        </>
      ) : (
        button('seeHow')
      )}
      <ErrorLine line={action.errorOf('compare')} />
    </div>
  );
}
