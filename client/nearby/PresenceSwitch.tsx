import { useId, useState } from 'react';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSLink } from '../foundation/theme/KSLink';
import { KSText } from '../foundation/theme/KSText';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import settingsStyles from '../resonance/settings/settings.module.css';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { usePresence } from './PresenceProvider';
import { presenceErrorText, switchLines } from './presenceSummary';

// "Findable nearby": presence on or off for one identity, with what that means under it. While a
// switch runs, the switch already shows where it is going and ignores further presses.
export function PresenceSwitch() {
  const { t } = useTranslation();
  const { selected } = useIdentity();
  const presence = usePresence();
  const { enabledIdentity, enable, disable } = presence;
  const [going, setGoing] = useState<boolean | null>(null);
  const linesId = useId();
  const target = enabledIdentity ?? selected;
  const on = enabledIdentity !== null;

  const flip = async (next: boolean) => {
    if (!target || going !== null) return;
    setGoing(next);
    try {
      await (next ? enable(target.id) : disable(target.id));
    } finally {
      setGoing(null);
    }
  };

  return (
    <section className={settingsStyles.row} aria-labelledby={`${linesId}-title`}>
      <label className={settingsStyles.switchRow}>
        <KSText variant="bodyStrong">
          <span id={`${linesId}-title`}>{t('app.presence.switch')}</span>
        </KSText>
        <input
          type="checkbox"
          role="switch"
          checked={going ?? on}
          disabled={!selected}
          aria-busy={going !== null}
          aria-describedby={linesId}
          onChange={(event) => void flip(event.target.checked)}
        />
      </label>
      <div id={linesId} className={settingsStyles.stack}>
        {switchLines(presence).map((line) => (
          <KSText key={line.key} variant="caption" tone={line.tone}>
            {t(line.key, line.values)}
          </KSText>
        ))}
      </div>
      {presence.permission === 'undetermined' && on && (
        <KSLink
          label={t('app.presence.allowLocation')}
          disabled={going !== null}
          onPress={() => void flip(true)}
        />
      )}
      <ErrorLine line={presence.error && presenceErrorText(presence.error, t)} />
    </section>
  );
}
