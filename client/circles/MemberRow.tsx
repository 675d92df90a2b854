import { useTranslation } from '../foundation/i18n/I18nProvider';
import { IdentityAvatar } from '../foundation/theme/IdentityAvatar';
import { KSButton } from '../foundation/theme/KSButton';
import { KSText } from '../foundation/theme/KSText';
import { Spinner } from '../foundation/theme/Spinner';
import { Colors } from '../foundation/theme/tokens';
import { ErrorLine } from '../resonance/terms/ErrorLine';
import terms from '../resonance/terms/terms.module.css';
import { memberLine, memberName } from './captions';
import { marked } from './CircleCard';
import styles from './circles.module.css';
import type { CircleMember } from './records';
import type { RoleAction } from './roleActions';

// The actions a row carries out itself; the programme sheet and bans come with their sections.
export type RowAction = Extract<RoleAction, { kind: 'role' | 'remove' }>;

export const isRowAction = (action: RoleAction): action is RowAction =>
  action.kind === 'role' || action.kind === 'remove';

interface MemberRowProps {
  member: CircleMember;
  actions: readonly RowAction[];
  busy: boolean; // an action on this member runs: only a spinner shows
  disabled: boolean; // another action of the page runs
  error: string | null;
  onAction(action: RowAction): void;
}

// One person of "Who is here", the member's own row marked, with what the viewer may change.
export function MemberRow({ member, actions, busy, disabled, error, onAction }: MemberRowProps) {
  const { t } = useTranslation();
  const name = memberName(member, t);
  return (
    <li className={terms.row} style={marked(member.isMe)}>
      <div className={styles.memberTop}>
        <span aria-hidden="true">
          <IdentityAvatar
            name={name}
            imageUrl={member.identity?.imageUrl}
            seed={member.identity?.id ?? member.playerId}
            size={40}
          />
        </span>
        <span className={terms.rowText}>
          <KSText variant="bodyStrong">{name}</KSText>
          <KSText variant="caption" tone="secondary">
            {memberLine(member, t)}
          </KSText>
        </span>
        {actions.length > 0 && (
          <div className={styles.actions} role="group" aria-label={name} aria-busy={busy}>
            {busy ? (
              <Spinner color={Colors.textSecondary} />
            ) : (
              actions.map((action) => (
                <KSButton
                  key={action.labelKey}
                  label={t(action.labelKey)}
                  variant={action.kind === 'remove' ? 'ghost' : 'secondary'}
                  compact
                  disabled={disabled}
                  onPress={() => onAction(action)}
                />
              ))
            )}
          </div>
        )}
      </div>
      <ErrorLine line={error} />
    </li>
  );
}
