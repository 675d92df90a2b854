import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import conn from '../connections/connections.module.css';
import { ConnectionFrame } from '../connections/ConnectionFrame';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../foundation/theme/IdentityAvatar';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { errorLine } from '../foundation/transport';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import { useOneAction } from '../resonance/terms/useOneAction';
import { CIRCLES_TAB } from './addresses';
import { heroCaption } from './captions';
import { useCircles } from './CirclesProvider';
import { IdentityBlock } from './IdentityBlock';
import { LocationJoinCard } from './LocationJoinCard';
import { MembersSection } from './MembersSection';
import type { Circle } from './records';
import { useMemberPages } from './useMemberPages';

interface Shown {
  circle: Circle | null;
  error: string | null;
  replace(circle: Circle): void;
}

// The circle from the member's list, else as the service has it. The list stays current with
// every change; a circle loaded here takes each change's answer instead.
function useShownCircle(id: string): Shown {
  const { t } = useTranslation();
  const { items, load } = useCircles();
  const listed = items.find((circle) => circle.id === id) ?? null;
  const [loaded, setLoaded] = useState<Circle | null>(null);
  const [error, setError] = useState<string | null>(null);
  const loadOne = useRef(load);
  useEffect(() => {
    loadOne.current = load;
  });
  const needed = listed === null;
  useEffect(() => {
    if (!needed) return;
    let live = true;
    // A refused id throws before any request; it fails like any load.
    Promise.resolve()
      .then(() => loadOne.current(id))
      .then(
        (circle) => live && setLoaded(circle),
        (failure: unknown) => live && setError(errorLine(failure, t)),
      );
    return () => {
      live = false;
    };
  }, [needed, id, t]);
  return { circle: listed ?? loaded, error, replace: setLoaded };
}

// "/circle/[id]": one circle, who the member is in it, and who else is here.
export function CircleScreen({ id }: { id: string }) {
  const { t } = useTranslation();
  const { circle, error, replace } = useShownCircle(id);
  return (
    <ConnectionFrame title={t('app.screens.circle')} fallbackHref={CIRCLES_TAB}>
      {circle ? (
        <CircleBody circle={circle} onChanged={replace} />
      ) : error ? (
        <ErrorLine line={error} />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}

function CircleBody({ circle, onChanged }: { circle: Circle; onChanged(circle: Circle): void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { suggested, leave } = useCircles();
  const action = useOneAction<string>();
  const member = circle.myRole !== null;
  const pages = useMemberPages(circle.id, member);
  const suggestion = member ? null : suggested.find((each) => each.circle.id === circle.id);

  const leaveCircle = () =>
    void action
      .run('leave', () => leave(circle.id))
      .then((done) => done && void navigate(CIRCLES_TAB, { replace: true }));

  return (
    <>
      <Hero circle={circle} />
      {suggestion && <LocationJoinCard suggestion={suggestion} />}
      <IdentityBlock
        circle={circle}
        action={action}
        onChanged={onChanged}
        onIdentityChanged={pages.reload}
      />
      {member && <MembersSection circle={circle} pages={pages} action={action} />}
      {member && (
        <div className={conn.column}>
          <ErrorLine line={action.errorOf('leave')} center />
          <KSButton
            label={t('app.circles.leave')}
            variant="secondary"
            loading={action.running === 'leave'}
            disabled={action.busy}
            onPress={leaveCircle}
          />
        </div>
      )}
    </>
  );
}

function Hero({ circle }: { circle: Circle }) {
  const { t } = useTranslation();
  return (
    <div className={conn.hero}>
      <IdentityAvatar name={circle.name} imageUrl={circle.imageUrl} seed={circle.id} size={88} />
      <KSText variant="title" as="h2" center>
        {circle.name}
      </KSText>
      <KSText variant="caption" tone="secondary" center>
        {heroCaption(circle, t)}
      </KSText>
      {circle.description && (
        <KSText as="p" center>
          {circle.description}
        </KSText>
      )}
      {circle.ownedByIdentityName && (
        <KSText variant="caption" tone="secondary" center>
          {t('app.circles.runBy', { name: circle.ownedByIdentityName })}
        </KSText>
      )}
    </div>
  );
}
