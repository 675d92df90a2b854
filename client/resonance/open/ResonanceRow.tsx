import { Link } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import conn from '../../connections/connections.module.css';
import terms from '../terms/terms.module.css';
import { resonanceAddress } from './addresses';
import { contextLine, joinCaption, strengthWord } from './labels';
import { otherName, otherSeed } from './names';
import type { Resonance } from './records';

// One open resonance in the list: who, where and how strong; opens its screen.
export function ResonanceRow({ resonance }: { resonance: Resonance }) {
  const { t } = useTranslation();
  const name = otherName(resonance, t);
  const caption = joinCaption(
    contextLine(resonance.contextKind, resonance.contextName, t),
    strengthWord(resonance.strength, t),
  );
  return (
    <li className={conn.row}>
      <Link className={conn.rowOpen} to={resonanceAddress(resonance.id)}>
        <span aria-hidden="true">
          <IdentityAvatar
            name={name}
            imageUrl={resonance.other?.imageUrl}
            seed={otherSeed(resonance)}
            size={44}
          />
        </span>
        <span className={terms.rowText}>
          <KSText variant="bodyStrong">{name}</KSText>
          <KSText variant="caption" tone="secondary">
            {caption}
          </KSText>
        </span>
      </Link>
    </li>
  );
}
