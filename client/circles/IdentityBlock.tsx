import { useState } from 'react';
import { formatInstant } from '../foundation/gates/dates';
import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import type { OneAction } from '../resonance/terms/useOneAction';
import terms from '../resonance/terms/terms.module.css';
import { roleLabel } from './captions';
import { useCircles } from './CirclesProvider';
import { IdentityChoice } from './IdentityChoice';
import type { Circle } from './records';

interface IdentityBlockProps {
  circle: Circle;
  action: OneAction<string>;
  /** The circle as the service has it after a join or a change of identity. */
  onChanged(circle: Circle): void;
  onIdentityChanged(): void;
}

const SINCE: Intl.DateTimeFormatOptions = { year: 'numeric', month: 'short', day: 'numeric' };

// Who the member is in this circle, or how to become a member of it.
export function IdentityBlock(props: IdentityBlockProps) {
  const { t } = useTranslation();
  const { circle } = props;
  if (circle.myRole) return <AppearAs {...props} />;
  if (circle.visibility === 'Public') return <JoinAs {...props} />;
  return (
    <KSText tone="secondary" as="p">
      {t('app.circles.inviteOnly')}
    </KSText>
  );
}

function AppearAs({ circle, action, onChanged, onIdentityChanged }: IdentityBlockProps) {
  const { t, locale } = useTranslation();
  const { setIdentity } = useCircles();
  const role = roleLabel(circle.myRole ?? 'Member', t);
  const choose = (identityId: string) => {
    if (identityId === circle.myIdentity?.id) return;
    void action
      .run('identity', async () => onChanged(await setIdentity(circle.id, identityId)))
      .then((done) => done && onIdentityChanged());
  };
  return (
    <section className={terms.section} aria-label={t('app.circles.appearAs')}>
      <IdentityChoice
        label={t('app.circles.appearAs')}
        selectedId={circle.myIdentity?.id ?? null}
        onSelect={choose}
        disabled={action.busy}
        heading
      />
      <KSText variant="caption" tone="secondary">
        {circle.joinedUtc
          ? `${role} · ${t('app.circles.since', { date: formatInstant(circle.joinedUtc, locale, SINCE) })}`
          : role}
      </KSText>
      <ErrorLine line={action.errorOf('identity')} />
    </section>
  );
}

function JoinAs({ circle, action, onChanged }: IdentityBlockProps) {
  const { t } = useTranslation();
  const { canWrite, defaultIdentityId, join } = useCircles();
  const [chosen, setChosen] = useState<string | null>(null);
  const identityId = chosen ?? defaultIdentityId;
  return (
    <section className={terms.section} aria-label={t('app.circles.joinAs')}>
      <IdentityChoice
        label={t('app.circles.joinAs')}
        selectedId={identityId}
        onSelect={setChosen}
        disabled={action.busy}
        heading
      />
      <ErrorLine line={action.errorOf('join')} />
      <KSButton
        label={t('app.circles.join')}
        loading={action.running === 'join'}
        disabled={!canWrite || !identityId || action.busy}
        onPress={() =>
          identityId &&
          void action.run('join', async () => onChanged(await join(circle.id, identityId)))
        }
      />
    </section>
  );
}
