import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import conn from '../../connections/connections.module.css';
import { OPEN_RESONANCES } from './addresses';
import { EngineChips } from './EngineChips';
import { contextLine, joinCaption, strengthWord } from './labels';
import { LoadedResonance } from './LoadedResonance';
import { otherName, otherSeed } from './names';
import type { Resonance } from './records';
import { ResonanceActions } from './ResonanceActions';

// "/resonance/open/[id]": who I resonate with, what matched, and what I can do about it.
export function ResonanceScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  return (
    <LoadedResonance
      id={id}
      title={t('app.screens.resonanceOpenOne')}
      fallbackHref={OPEN_RESONANCES}
    >
      {(resonance, replace) => (
        <>
          <ResonanceHero resonance={resonance} />
          <EngineChips engines={resonance.engines ?? []} />
          <ResonanceActions resonance={resonance} onAnswered={replace} />
        </>
      )}
    </LoadedResonance>
  );
}

function ResonanceHero({ resonance }: { resonance: Resonance }) {
  const { t } = useTranslation();
  const name = otherName(resonance, t);
  const context = contextLine(resonance.contextKind, resonance.contextName, t);
  const strength = joinCaption(
    t('app.resonanceOpen.strength', { strength: resonance.strength }),
    strengthWord(resonance.strength, t),
  );
  return (
    <div className={conn.hero}>
      <KSText variant="eyebrow" tone="secondary" as="h2">
        {t('app.resonanceOpen.youResonate')}
      </KSText>
      <IdentityAvatar
        name={name}
        imageUrl={resonance.other?.imageUrl}
        seed={otherSeed(resonance)}
        size={96}
      />
      <KSText variant="title" as="p" center>
        {name}
      </KSText>
      {context && (
        <KSText tone="secondary" center>
          {context}
        </KSText>
      )}
      <KSText tone="secondary" center>
        {strength}
      </KSText>
    </div>
  );
}
