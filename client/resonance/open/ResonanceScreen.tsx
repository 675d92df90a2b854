import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { ConnectionFrame } from '../../connections/ConnectionFrame';
import conn from '../../connections/connections.module.css';
import { useLoaded } from '../../connections/useLoaded';
import { ErrorLine } from '../terms/ErrorLine';
import { OPEN_RESONANCES } from './addresses';
import { fetchResonance } from './api';
import { EngineChips } from './EngineChips';
import { contextLine, joinCaption, strengthWord } from './labels';
import { otherName, otherSeed } from './names';
import type { Resonance } from './records';
import { ResonanceActions } from './ResonanceActions';

// "/resonance/open/[id]": who I resonate with, what matched, and what I can do about it.
export function ResonanceScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const loaded = useLoaded(() => fetchResonance(token ?? '', id));
  return (
    <ConnectionFrame title={t('app.screens.resonanceOpenOne')} fallbackHref={OPEN_RESONANCES}>
      {loaded.data ? (
        <>
          <ResonanceHero resonance={loaded.data} />
          <EngineChips engines={loaded.data.engines ?? []} />
          <ResonanceActions resonance={loaded.data} onAnswered={loaded.replace} />
        </>
      ) : loaded.error ? (
        <ErrorLine line={loaded.error} />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}

function ResonanceHero({ resonance }: { resonance: Resonance }) {
  const { t } = useTranslation();
  const name = otherName(resonance, t);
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
      <KSText tone="secondary" center>
        {contextLine(resonance.contextKind, resonance.contextName, t)}
      </KSText>
      <KSText tone="secondary" center>
        {strength}
      </KSText>
    </div>
  );
}
