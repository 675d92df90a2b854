import {
  canManage,
  canManageIntroductions,
  canManageSite,
  canModerate,
  canShare,
  hasRole,
} from './permissions';
import { normalize } from './records';

const circle = (fields: Record<string, unknown>) => normalize({ id: 'c', ...fields });

describe('canShare', () => {
  it.each<[string, Record<string, unknown>, boolean]>([
    ['a non-member of a public circle', { visibility: 'Public', canManage: true }, false],
    ['a member of a public circle, nobody chose', { visibility: 'Public', myRole: 'Member' }, true],
    [
      'a member of a closed circle, nobody chose',
      { visibility: 'InviteOnly', myRole: 'Member' },
      false,
    ],
    [
      'an organiser of a closed circle, nobody chose',
      { visibility: 'Hidden', myRole: 'Organizer' },
      true,
    ],
    [
      'a member the service made a manager, nobody chose',
      { visibility: 'Hidden', myRole: 'Member', canManage: true },
      true,
    ],
    [
      'a member when members share',
      { visibility: 'Hidden', myRole: 'Member', sharingBy: 'Members' },
      true,
    ],
    [
      'a member when organisers share',
      { visibility: 'Public', myRole: 'Member', sharingBy: 'Organizers' },
      false,
    ],
    [
      'an organiser when organisers share',
      { visibility: 'Hidden', myRole: 'Organizer', sharingBy: 'Organizers' },
      true,
    ],
    ['the owner when the owner shares', { myRole: 'Owner', sharingBy: 'Owner' }, true],
    [
      'an organiser when the owner shares',
      { myRole: 'Organizer', sharingBy: 'Owner', canManage: true },
      false,
    ],
    [
      'a member the service made a manager, when the owner shares',
      { myRole: 'Moderator', sharingBy: 'Owner', canManage: true },
      true,
    ],
    [
      'a member when the owner shares',
      { visibility: 'Public', myRole: 'Member', sharingBy: 'Owner' },
      false,
    ],
    [
      'a member under a sharing rule this client does not know',
      { myRole: 'Member', sharingBy: 'Everybody', canManage: true },
      true,
    ],
    [
      'an organiser under a sharing rule this client does not know',
      { myRole: 'Organizer', sharingBy: 'Everybody' },
      false,
    ],
  ])('%s: %s', (_, fields, expected) => {
    expect(canShare(circle(fields))).toBe(expected);
  });
});

describe('rights derived from roles', () => {
  it('reads the role list when the service sent one, else the one role', () => {
    const both = circle({ myRole: 'Member', myRoles: ['Member', 'Webmaster'] });
    expect([hasRole(both, 'Webmaster'), hasRole(both, 'Owner')]).toEqual([true, false]);
    const listed = circle({ myRole: 'Organizer', myRoles: ['Member'] });
    expect(canManage(listed)).toBe(false);
    expect(canManage(circle({ myRole: 'Organizer' }))).toBe(true);
  });

  it.each<
    [string, (value: ReturnType<typeof circle> | null) => boolean, Record<string, unknown>, boolean]
  >([
    ['site: a webmaster', canManageSite, { myRole: 'Webmaster' }, true],
    [
      'site: the service says no to an owner',
      canManageSite,
      { myRole: 'Owner', canManageSite: false },
      false,
    ],
    ['introductions: human resources', canManageIntroductions, { myRole: 'HumanResources' }, true],
    ['introductions: a member', canManageIntroductions, { myRole: 'Member' }, false],
    ['moderate: a moderator', canModerate, { myRole: 'Moderator' }, true],
    [
      'moderate: the service says no to a manager',
      canModerate,
      { myRole: 'Owner', canModerate: false },
      true,
    ],
    [
      'moderate: the service says no to a moderator',
      canModerate,
      { myRole: 'Moderator', canModerate: false },
      false,
    ],
    [
      'moderate: the service says yes to a member',
      canModerate,
      { myRole: 'Member', canModerate: true },
      true,
    ],
  ])('%s', (_, right, fields, expected) => {
    expect(right(circle(fields))).toBe(expected);
  });

  it('grants nothing for a missing circle', () => {
    for (const right of [canManage, canManageSite, canManageIntroductions, canModerate, canShare]) {
      expect(right(null)).toBe(false);
    }
    expect(hasRole(undefined, 'Owner')).toBe(false);
  });
});
