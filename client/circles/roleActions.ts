// What the acting member may do to another member's row in a circle, in the order the row shows it.
import type { CircleMember, CircleRole } from './records';

export type RoleAction =
  | { kind: 'programme'; labelKey: string }
  | { kind: 'role'; role: CircleRole; labelKey: string }
  | { kind: 'remove'; labelKey: string }
  | { kind: 'ban'; labelKey: string };

export interface Actor {
  isOwner: boolean;
  canManage: boolean;
  canModerate: boolean;
}

const MANAGED_ROLES: readonly CircleRole[] = ['Member', 'Moderator', 'Facilitator', 'Helper'];
const ON_PROGRAMME: readonly CircleRole[] = ['Facilitator', 'Helper'];
const BACK_TO_MEMBER: readonly CircleRole[] = ['Moderator', 'Facilitator', 'Helper'];

// A manager reaches members up to moderators, a moderator only plain members; only the owner
// reaches organizers. Nobody acts on their own row.
function reaches(actor: Actor, role: CircleRole): boolean {
  if (actor.isOwner) return true;
  if (actor.canManage) return MANAGED_ROLES.includes(role);
  return actor.canModerate && role === 'Member';
}

const becomes = (role: CircleRole, labelKey: string): RoleAction => ({
  kind: 'role',
  role,
  labelKey,
});

export function roleActions(actor: Actor, member: CircleMember): RoleAction[] {
  if (member.isMe || !(actor.canManage || actor.canModerate) || !reaches(actor, member.role)) {
    return [];
  }
  const { role, derived } = member;
  const manages = actor.canManage;
  const changeable = manages && !derived;
  const offered: [boolean, RoleAction][] = [
    [
      manages && ON_PROGRAMME.includes(role),
      { kind: 'programme', labelKey: 'app.circles.programmeRow' },
    ],
    [
      changeable && (role === 'Member' || role === 'Helper'),
      becomes('Facilitator', 'app.circles.makeFacilitator'),
    ],
    [
      changeable && (role === 'Member' || role === 'Facilitator'),
      becomes('Helper', 'app.circles.makeHelper'),
    ],
    [changeable && role === 'Member', becomes('Moderator', 'app.circles.makeModerator')],
    [changeable && BACK_TO_MEMBER.includes(role), becomes('Member', 'app.circles.makeMember')],
    [actor.isOwner && role === 'Moderator', becomes('Organizer', 'app.circles.makeOrganizer')],
    [actor.isOwner && role === 'Organizer', becomes('Member', 'app.circles.makeMember')],
    [changeable, { kind: 'remove', labelKey: 'app.circles.remove' }],
    [!derived, { kind: 'ban', labelKey: 'app.circleBans.ban' }],
  ];
  return offered.filter(([when]) => when).map(([, action]) => action);
}
