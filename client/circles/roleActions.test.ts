import { normalizeMember } from './records';
import { roleActions, type Actor, type RoleAction } from './roleActions';

const OWNER: Actor = { isOwner: true, canManage: true, canModerate: true };
const MANAGER: Actor = { isOwner: false, canManage: true, canModerate: true };
const MODERATOR: Actor = { isOwner: false, canManage: false, canModerate: true };
const MEMBER: Actor = { isOwner: false, canManage: false, canModerate: false };

// Each action as a short word, so a row of the table reads as what the member sees.
const word = (action: RoleAction) => (action.kind === 'role' ? `to ${action.role}` : action.kind);

const offered = (actor: Actor, role: string, fields: Record<string, unknown> = {}) =>
  roleActions(actor, normalizeMember({ playerId: 'p', role, ...fields })).map(word);

describe('roleActions', () => {
  it.each<[string, Actor, string, string[]]>([
    [
      'owner, member',
      OWNER,
      'Member',
      ['to Facilitator', 'to Helper', 'to Moderator', 'remove', 'ban'],
    ],
    ['owner, moderator', OWNER, 'Moderator', ['to Member', 'to Organizer', 'remove', 'ban']],
    ['owner, organizer', OWNER, 'Organizer', ['to Member', 'remove', 'ban']],
    [
      'owner, facilitator',
      OWNER,
      'Facilitator',
      ['programme', 'to Helper', 'to Member', 'remove', 'ban'],
    ],
    [
      'owner, helper',
      OWNER,
      'Helper',
      ['programme', 'to Facilitator', 'to Member', 'remove', 'ban'],
    ],
    ['owner, another owner', OWNER, 'Owner', ['remove', 'ban']],
    [
      'manager, member',
      MANAGER,
      'Member',
      ['to Facilitator', 'to Helper', 'to Moderator', 'remove', 'ban'],
    ],
    ['manager, moderator', MANAGER, 'Moderator', ['to Member', 'remove', 'ban']],
    ['manager, organizer', MANAGER, 'Organizer', []],
    ['manager, owner', MANAGER, 'Owner', []],
    ['manager, webmaster', MANAGER, 'Webmaster', []],
    ['moderator, member', MODERATOR, 'Member', ['ban']],
    ['moderator, helper', MODERATOR, 'Helper', []],
    ['moderator, moderator', MODERATOR, 'Moderator', []],
    ['plain member, member', MEMBER, 'Member', []],
  ])('%s', (_, actor, role, expected) => {
    expect(offered(actor, role)).toEqual(expected);
  });

  it.each<[string, Actor, string, string[]]>([
    ['a manager keeps only the programme', MANAGER, 'Facilitator', ['programme']],
    ['a manager can do nothing to a plain member', MANAGER, 'Member', []],
    ['the owner can still step an organizer down', OWNER, 'Organizer', ['to Member']],
    ['the owner can still raise a moderator', OWNER, 'Moderator', ['to Organizer']],
  ])('on a derived membership %s', (_, actor, role, expected) => {
    expect(offered(actor, role, { derived: true })).toEqual(expected);
  });

  it('never offers anything on the acting member’s own row', () => {
    for (const role of ['Member', 'Moderator', 'Organizer', 'Owner']) {
      expect(offered(OWNER, role, { isMe: true })).toEqual([]);
    }
  });
});
