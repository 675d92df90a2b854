import { useState } from 'react';
import { memberName } from '../../circles/captions';
import { ChoiceChips } from '../../circles/ChoiceChips';
import { useCircles } from '../../circles/CirclesProvider';
import { useMemberPages } from '../../circles/useMemberPages';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../../foundation/theme/IdentityAvatar';
import { KSButton } from '../../foundation/theme/KSButton';
import { KSText } from '../../foundation/theme/KSText';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import type { GrantKind } from './api';
import styles from './identityScreens.module.css';

interface TrustedAddingProps {
  grantedIds: ReadonlySet<string>;
  busyAction: string | null;
  onGrant(playerId: string, kind: GrantKind): void;
}

export const grantActionName = (kind: GrantKind, playerId: string) => `grant${kind}:${playerId}`;

// Picks the people who may use an identity from one of the member's company circles.
export function TrustedAdding({ grantedIds, busyAction, onGrant }: TrustedAddingProps) {
  const { t } = useTranslation();
  const { items } = useCircles();
  const [circleId, setCircleId] = useState<string | null>(null);
  const companies = items.filter((circle) => circle.type === 'Company');
  if (companies.length === 0) {
    return (
      <KSText variant="caption" tone="secondary">
        {t('app.identity.details.noCompanyCircle')}
      </KSText>
    );
  }
  return (
    <>
      <ChoiceChips
        label={t('app.identity.details.fromCircle')}
        choices={companies.map((circle) => ({ value: circle.id, label: circle.name }))}
        selected={circleId}
        onSelect={(id) => setCircleId((current) => (current === id ? null : id))}
      />
      {circleId && (
        <Candidates
          key={circleId}
          circleId={circleId}
          grantedIds={grantedIds}
          busyAction={busyAction}
          onGrant={onGrant}
        />
      )}
    </>
  );
}

function Candidates({
  circleId,
  grantedIds,
  busyAction,
  onGrant,
}: TrustedAddingProps & { circleId: string }) {
  const { t } = useTranslation();
  const { items: people, error: failure } = useMemberPages(circleId, true);

  const open = people?.filter((person) => !person.isMe && !grantedIds.has(person.playerId));
  return (
    <>
      <KSText variant="eyebrow" tone="secondary">
        {t('app.identity.details.whoMayUse')}
      </KSText>
      {failure && <KSText tone="accent">{failure}</KSText>}
      {!open && !failure && <Spinner color={Colors.textSecondary} />}
      {open?.length === 0 && (
        <KSText tone="secondary">{t('app.identity.details.nobodyMatches')}</KSText>
      )}
      <ul className={styles.list}>
        {open?.map((person) => {
          const name = memberName(person, t);
          const grant = (kind: GrantKind, label: string) => (
            <KSButton
              compact
              variant="secondary"
              label={t(label)}
              loading={busyAction === grantActionName(kind, person.playerId)}
              disabled={busyAction !== null}
              onPress={() => onGrant(person.playerId, kind)}
            />
          );
          return (
            <li key={person.playerId} className={styles.row}>
              <IdentityAvatar
                name={name}
                imageUrl={person.identity?.imageUrl}
                seed={person.playerId}
                size={36}
              />
              <div className={styles.rowText}>
                <KSText variant="bodyStrong">{name}</KSText>
                <div className={styles.actions} role="group" aria-label={name}>
                  {grant('Employment', 'app.identity.details.addEmployee')}
                  {grant('Shared', 'app.identity.details.addRepresentative')}
                </div>
              </div>
            </li>
          );
        })}
      </ul>
    </>
  );
}
