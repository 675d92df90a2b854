import { useTranslation } from '../foundation/i18n/I18nProvider';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import type { OneAction } from '../resonance/terms/useOneAction';
import terms from '../resonance/terms/terms.module.css';
import { useCircles } from './CirclesProvider';
import { isRowAction, MemberRow, type RowAction } from './MemberRow';
import { canManage, canModerate, hasRole } from './permissions';
import type { Circle, CircleMember } from './records';
import { roleActions } from './roleActions';
import type { MemberPages } from './useMemberPages';

const memberActionName = (playerId: string) => `member:${playerId}`;

interface MembersProps {
  circle: Circle;
  pages: MemberPages;
  action: OneAction<string>;
}

// "Who is here": the circle's members page by page, with the role changes the viewer may make.
export function MembersSection({ circle, pages, action }: MembersProps) {
  const { t } = useTranslation();
  const { setRole, removeMember } = useCircles();
  const label = t('app.circles.whoIsHere');
  const actor = {
    isOwner: hasRole(circle, 'Owner'),
    canManage: canManage(circle),
    canModerate: canModerate(circle),
  };

  const carryOut = (member: CircleMember, chosen: RowAction) =>
    void action.run(memberActionName(member.playerId), async () => {
      if (chosen.kind === 'role') {
        pages.replace(await setRole(circle.id, member.playerId, chosen.role));
      } else {
        await removeMember(circle.id, member.playerId);
        pages.drop(member.playerId);
      }
    });

  return (
    <section className={terms.section} aria-label={label}>
      <KSText variant="eyebrow" tone="secondary" as="h2">
        {label}
      </KSText>
      {pages.items === null && !pages.error && <Spinner color={Colors.textSecondary} />}
      <ul className={terms.list}>
        {pages.items?.map((member) => {
          const name = memberActionName(member.playerId);
          return (
            <MemberRow
              key={member.playerId}
              member={member}
              actions={roleActions(actor, member).filter(isRowAction)}
              busy={action.running === name}
              disabled={action.busy}
              error={action.errorOf(name)}
              onAction={(chosen) => carryOut(member, chosen)}
            />
          );
        })}
      </ul>
      <ErrorLine line={pages.error} />
      {pages.hasMore && (
        <KSButton
          label={t('app.circles.showMore')}
          variant="secondary"
          loading={pages.loadingMore}
          onPress={pages.loadMore}
        />
      )}
    </section>
  );
}
