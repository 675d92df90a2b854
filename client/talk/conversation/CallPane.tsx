import { useEffect } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import type { CallParticipant } from '../kit';
import { useLiveCall, type LiveCallTarget } from '../live/LiveCallProvider';
import styles from './conversation.module.css';
import { useKitValue } from './useKitValue';

interface CallPaneProps {
  target: LiveCallTarget;
  sessionId: string;
  call: { type: string; id: string };
  video: boolean;
  onHangUp(): void;
}

// The call of a conversation while the screen shows it: joins it, lists who is in it and hangs up.
export function CallPane({ target, sessionId, call, video, onHangUp }: CallPaneProps) {
  const { t } = useTranslation();
  const { live, joining, error, join, clearError } = useLiveCall();
  const isThisCall = live !== null && live.callType === call.type && live.callId === call.id;
  const joinIt = () =>
    void join({ target, sessionId, callType: call.type, callId: call.id, video });

  useEffect(() => {
    if (!isThisCall && !joining && !error) joinIt();
    // Joining again is the member's choice once a join has failed.
  }, [isThisCall, call.type, call.id]); // eslint-disable-line react-hooks/exhaustive-deps

  if (error) {
    return (
      <div role="alert" className={styles.chat}>
        <KSText>{t('app.talk.callFailed')}</KSText>
        <KSText variant="caption" tone="secondary">
          {error}
        </KSText>
        <div className={styles.actions}>
          <KSButton
            label={t('app.talk.joinCall')}
            onPress={() => {
              clearError();
              joinIt();
            }}
            compact
          />
          <KSButton label={t('app.talk.hangUp')} variant="secondary" onPress={onHangUp} compact />
        </div>
      </div>
    );
  }
  if (!isThisCall || !live) {
    return (
      <div className={styles.chat}>
        <Spinner color={Colors.textSecondary} />
        <KSText center tone="secondary">
          {t('app.talk.joiningCall')}
        </KSText>
      </div>
    );
  }
  return <InCall call={live.call} onHangUp={onHangUp} />;
}

function InCall({
  call,
  onHangUp,
}: {
  call: NonNullable<ReturnType<typeof useLiveCall>['live']>['call'];
  onHangUp(): void;
}) {
  const { t } = useTranslation();
  const participants = useKitValue(call, (joined) => [...joined.participants]);
  return (
    <section className={styles.chat} aria-label={t('app.talk.inCall')}>
      {participants.length <= 1 && <KSText tone="secondary">{t('app.talk.onlyOneHere')}</KSText>}
      <ul className={styles.people}>
        {participants.map((person) => (
          <ParticipantRow key={person.userId} person={person} />
        ))}
      </ul>
      <div className={styles.actions}>
        <KSButton label={t('app.talk.hangUp')} variant="secondary" onPress={onHangUp} compact />
      </div>
    </section>
  );
}

function ParticipantRow({ person }: { person: CallParticipant }) {
  return (
    <li className={styles.person} data-speaking={person.speaking || undefined}>
      <IdentityAvatar name={person.name} imageUrl={person.image} seed={person.userId} size={44} />
      <KSText>{person.name}</KSText>
    </li>
  );
}
