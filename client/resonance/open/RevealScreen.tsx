import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSText } from '../../foundation/theme/KSText';
import conn from '../../connections/connections.module.css';
import { resonanceAddress } from './addresses';
import { EarlierResonances } from './EarlierResonances';
import { contextLine, joinCaption, strengthWord } from './labels';
import { LoadedResonance } from './LoadedResonance';
import { otherName, otherSeed } from './names';
import type { Resonance } from './records';
import { isChartEntry, RevealCard } from './RevealCard';
import { mySide, termIdOf } from './revealLines';
import { useTermNames } from './useTermNames';

// "/resonance/reveal/[id]": why two members resonate, once both asked, and their earlier ones.
export function RevealScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  return (
    <LoadedResonance
      id={id}
      title={t('app.screens.resonanceReveal')}
      fallbackHref={resonanceAddress(id)}
    >
      {(resonance) => <RevealBody resonance={resonance} />}
    </LoadedResonance>
  );
}

function RevealBody({ resonance }: { resonance: Resonance }) {
  const { t } = useTranslation();
  const name = otherName(resonance, t);
  const entries = (resonance.revealed && resonance.reveal) || [];
  return (
    <>
      <div className={conn.hero}>
        <IdentityAvatar
          name={name}
          imageUrl={resonance.other?.imageUrl}
          seed={otherSeed(resonance)}
          size={72}
        />
        <KSText variant="title" as="h2" center>
          {t('app.resonanceOpen.whyYouResonate')}
        </KSText>
        <KSText tone="secondary" center>
          {joinCaption(
            name,
            contextLine(resonance.contextKind, resonance.contextName, t),
            strengthWord(resonance.strength, t),
          )}
        </KSText>
      </div>
      {entries.length > 0 ? (
        <RevealCards resonance={resonance} />
      ) : (
        <KSText tone="secondary" as="p" center>
          {t(
            resonance.revealed
              ? 'app.resonanceOpen.nothingToShow'
              : 'app.resonanceOpen.bothOrNeither',
          )}
        </KSText>
      )}
      <EarlierResonances history={resonance.history} />
    </>
  );
}

function RevealCards({ resonance }: { resonance: Resonance }) {
  const entries = resonance.reveal ?? [];
  const lineEntries = entries.filter((entry) => !isChartEntry(entry));
  const termIds = lineEntries.flatMap((entry) =>
    entry.items.filter((item) => item.kind === 'term').map(termIdOf),
  );
  const termNames = useTermNames(termIds.filter(Boolean));
  const side = mySide(resonance);
  return entries.map((entry, index) => (
    <RevealCard key={index} entry={entry} side={side} termNames={termNames} />
  ));
}
