import { useId } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import type { IdentityRef } from '../../foundation/transport/serviceFields';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import { useTypeStyle } from '../../foundation/theme/typeStyle';
import conn from '../../connections/connections.module.css';
import chips from '../settings/settings.module.css';
import { toggleAll, toggleIdentity, type AnswerAs } from './answerChoice';

interface AnswerAsProps {
  identities: readonly IdentityRef[];
  choice: AnswerAs;
  disabled: boolean;
  onChange(choice: AnswerAs): void;
}

// "Answer as": which of my identities a yes connects, or all of them.
export function AnswerAsChips({ identities, choice, disabled, onChange }: AnswerAsProps) {
  const { t } = useTranslation();
  const caption = useTypeStyle('caption');
  const labelId = useId();
  const member = t('app.connections.member');
  return (
    <div className={conn.column}>
      <span id={labelId}>
        <KSText variant="eyebrow" tone="secondary">
          {t('app.resonanceOpen.answerAs')}
        </KSText>
      </span>
      <div className={chips.chipRow} role="group" aria-labelledby={labelId}>
        {identities.map((identity) => (
          <button
            key={identity.id}
            type="button"
            className={`${chips.chip} ${chips.chipWithAvatar}`}
            style={caption}
            aria-pressed={choice.identityIds.includes(identity.id)}
            disabled={disabled}
            onClick={() => onChange(toggleIdentity(choice, identity.id))}
          >
            <span aria-hidden="true">
              <IdentityAvatar
                name={identity.nickname ?? member}
                imageUrl={identity.imageUrl}
                seed={identity.id}
                size={24}
              />
            </span>
            {identity.nickname ?? member}
          </button>
        ))}
        <button
          type="button"
          className={chips.chip}
          style={caption}
          aria-pressed={choice.all}
          disabled={disabled}
          onClick={() => onChange(toggleAll(choice))}
        >
          {t('app.resonanceOpen.allIdentities')}
        </button>
      </div>
    </div>
  );
}
