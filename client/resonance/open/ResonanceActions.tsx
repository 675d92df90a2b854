import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useAuth } from '../../foundation/session/AuthProvider';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { connectionAddress } from '../../connections/addresses';
import conn from '../../connections/connections.module.css';
import { ErrorLine } from '../terms/ErrorLine';
import { useOneAction, type OneAction } from '../terms/useOneAction';
import { revealAddress } from './addresses';
import { answerResonance, revealResonance, type AnswerChoice } from './api';
import { AnswerAsChips } from './AnswerAsChips';
import { answerWith, NOBODY_CHOSEN } from './answerChoice';
import { otherName } from './names';
import { mergeAnswered, type Resonance } from './records';
import { stageOf } from './stage';

type Action = 'yes' | 'no' | 'reveal';

interface ActionsProps {
  resonance: Resonance;
  onAnswered(resonance: Resonance): void;
}

// What I can do with a resonance where it stands: answer it, wait, or ask to see why. One action
// runs at a time; its failure shows under it and keeps the record.
export function ResonanceActions({ resonance, onAnswered }: ActionsProps) {
  const { t } = useTranslation();
  const { token } = useAuth();
  const action = useOneAction<Action>();
  const name = otherName(resonance, t);
  const run = (which: Action, call: (token: string) => Promise<Resonance>) =>
    void action.run(which, async () =>
      onAnswered(mergeAnswered(resonance, await call(token ?? ''))),
    );

  switch (stageOf(resonance)) {
    case 'answer':
      return (
        <AnswerStage
          resonance={resonance}
          action={action}
          onAnswer={(which, choice) =>
            run(which, (token) => answerResonance(token, resonance.id, choice))
          }
        />
      );
    case 'saidYes':
      return <Line text={t('app.resonanceOpen.saidYes', { name })} />;
    case 'connected':
      return (
        <ConnectedStage
          resonance={resonance}
          action={action}
          onReveal={() => run('reveal', (token) => revealResonance(token, resonance.id))}
        />
      );
    case 'closed':
      return <Line text={t('app.resonanceOpen.noLongerOpen')} />;
  }
}

const Line = ({ text }: { text: string }) => (
  <KSText tone="secondary" as="p" center>
    {text}
  </KSText>
);

interface AnswerProps {
  resonance: Resonance;
  action: OneAction<Action>;
  onAnswer(which: Action, choice: AnswerChoice): void;
}

function AnswerStage({ resonance, action, onAnswer }: AnswerProps) {
  const { t } = useTranslation();
  const [choice, setChoice] = useState(NOBODY_CHOSEN);
  const answer = (yes: boolean) => onAnswer(yes ? 'yes' : 'no', answerWith(yes, choice));
  return (
    <div className={conn.column}>
      {resonance.myIdentities.length > 1 && (
        <AnswerAsChips
          identities={resonance.myIdentities}
          choice={choice}
          disabled={action.busy}
          onChange={setChoice}
        />
      )}
      <div className={`${conn.buttons} ${conn.centred}`}>
        <KSButton
          label={t('app.resonanceOpen.yes')}
          disabled={action.busy}
          loading={action.running === 'yes'}
          onPress={() => answer(true)}
        />
        <KSButton
          label={t('app.resonanceOpen.no')}
          variant="secondary"
          disabled={action.busy}
          loading={action.running === 'no'}
          onPress={() => answer(false)}
        />
      </div>
      <ErrorLine line={action.errorOf('yes') ?? action.errorOf('no')} center />
      <Line text={t('app.resonanceOpen.askedTheSame', { name: otherName(resonance, t) })} />
    </div>
  );
}

interface ConnectedProps {
  resonance: Resonance;
  action: OneAction<Action>;
  onReveal(): void;
}

function ConnectedStage({ resonance, action, onReveal }: ConnectedProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const seeWhy = t('app.resonanceOpen.seeWhy');
  const { connectionId } = resonance;
  return (
    <div className={conn.column}>
      <Line text={t('app.resonanceOpen.connected')} />
      <div className={`${conn.buttons} ${conn.centred}`}>
        {connectionId && (
          <KSButton
            label={t('app.resonanceOpen.openConnection')}
            variant="secondary"
            onPress={() => void navigate(connectionAddress(connectionId))}
          />
        )}
        {resonance.revealed && (
          <KSButton label={seeWhy} onPress={() => void navigate(revealAddress(resonance.id))} />
        )}
        {!resonance.revealed && !resonance.revealedByMe && (
          <KSButton
            label={seeWhy}
            disabled={action.busy}
            loading={action.running === 'reveal'}
            onPress={onReveal}
          />
        )}
      </div>
      {!resonance.revealed &&
        (resonance.revealedByMe ? (
          <Line text={t('app.resonanceOpen.waitingFor', { name: otherName(resonance, t) })} />
        ) : (
          <>
            <ErrorLine line={action.errorOf('reveal')} center />
            <Line text={t('app.resonanceOpen.bothOrNeither')} />
          </>
        ))}
    </div>
  );
}
