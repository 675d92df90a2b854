import { useId } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { KSText } from '../../foundation/theme/KSText';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import chips from '../../resonance/settings/settings.module.css';
import { modeLabelKey, type TalkMode } from '../modes';

const SPOKEN_CHOICES: readonly TalkMode[] = ['Text', 'VideoOff', 'VideoOn'];

interface ModeChipsProps {
  mode: TalkMode;
  /** Calls can run here; otherwise only chat is offered. */
  callsPossible: boolean;
  disabled: boolean;
  onSelect(mode: TalkMode): void;
}

export function ModeChips({ mode, callsPossible, disabled, onSelect }: ModeChipsProps) {
  const { t } = useTranslation();
  const caption = useTypeStyle('caption');
  const id = useId();
  const choices = callsPossible ? SPOKEN_CHOICES : SPOKEN_CHOICES.slice(0, 1);
  return (
    <div>
      <span id={id} hidden>
        <KSText variant="eyebrow">{t('app.talk.modes')}</KSText>
      </span>
      <div className={chips.chipRow} role="group" aria-labelledby={id}>
        {choices.map((choice) => (
          <button
            key={choice}
            type="button"
            className={chips.chip}
            style={caption}
            aria-pressed={choice === mode}
            disabled={disabled}
            onClick={() => onSelect(choice)}
          >
            {t(modeLabelKey(choice))}
          </button>
        ))}
      </div>
    </div>
  );
}
