import { ENGLISH } from '../foundation/i18n/tables';
import { makeTranslate } from '../foundation/i18n/translate';
import { cardCaption, combinedCaption, heroCaption, memberLine } from './captions';
import { normalize, normalizeCombinedRows, normalizeMember } from './records';

const t = makeTranslate(ENGLISH);
const circle = (fields: Record<string, unknown>) => normalize({ id: 'c', name: 'Home', ...fields });
// What a reader sees; the no-break spaces are checked on their own.
const seen = (text: string) => text.replace(/\u00a0/g, ' ');

describe('cardCaption', () => {
  it.each([
    [
      'one member, plain',
      { type: 'Family', memberCount: 1, myRole: 'Member' },
      'Family · 1 member',
    ],
    [
      'a role worth naming',
      { type: 'FriendGroup', memberCount: 4, myRole: 'Organizer' },
      'Friends · 4 members · Organizer',
    ],
    [
      'an event with its start day',
      { type: 'Event', memberCount: 12, startsAt: '2027-03-14T18:00:00Z' },
      'Event · 12 members · Mar 14',
    ],
    [
      'no start day for another type',
      { type: 'Location', startsAt: '2027-03-14T18:00:00Z' },
      'Location · 0 members',
    ],
  ])('%s', (_, fields, expected) => {
    expect(seen(cardCaption(circle(fields), t, 'en'))).toBe(expected);
  });

  it('keeps each piece on one line and breaks only after a dot', () => {
    const text = cardCaption(
      circle({ type: 'ReligiousGroup', memberCount: 3, myRole: 'HumanResources' }),
      t,
      'en',
    );
    expect(text).toBe('Faith\u00a0community\u00a0· 3\u00a0members\u00a0· Human\u00a0resources');
  });
});

describe('heroCaption', () => {
  it('names the type, or what an Other circle says it is, with visibility and count', () => {
    expect(
      heroCaption(circle({ type: 'Community', visibility: 'Public', memberCount: 12 }), t),
    ).toBe('Community · Public · 12 members');
    expect(
      heroCaption(
        circle({ type: 'Other', typeDescription: 'A book club', visibility: 'InviteOnly' }),
        t,
      ),
    ).toBe('A book club · Invite only · 0 members');
  });
});

describe('combinedCaption', () => {
  const row = (fields: Record<string, unknown>) =>
    normalizeCombinedRows([
      {
        key: 'k',
        type: 'FriendGroup',
        anchor: { id: 'mine', name: 'Climbers' },
        circleCount: 3,
        memberCount: 14,
        ...fields,
      },
    ])[0]!;
  const owned = (type: string, id: string) => circle({ id, type, myRole: 'Owner' });

  it.each([
    ['one own circle of the kind', row({}), [owned('FriendGroup', 'a')], '3 circles · 14 people'],
    [
      'several, cliques counting as friends',
      row({}),
      [owned('FriendGroup', 'a'), owned('Clique', 'b')],
      '3 circles · 14 people · around Climbers',
    ],
    [
      'circles only joined, not owned',
      row({}),
      [
        circle({ id: 'a', type: 'FriendGroup', myRole: 'Member' }),
        circle({ id: 'b', type: 'FriendGroup', myRole: 'Member' }),
      ],
      '3 circles · 14 people',
    ],
    [
      'cliques do not count for a family row',
      row({ type: 'Family', memberCount: 1 }),
      [owned('Family', 'a'), owned('Clique', 'b')],
      '3 circles · 1 person',
    ],
    [
      'no anchor',
      row({ anchor: null }),
      [owned('FriendGroup', 'a'), owned('FriendGroup', 'b')],
      '3 circles · 14 people',
    ],
  ])('%s', (_, combined, mine, expected) => {
    expect(combinedCaption(combined, mine, t)).toBe(expected);
  });
});

describe('memberLine', () => {
  it.each([
    ['a plain member', { role: 'Member' }, 'Member'],
    ['oneself', { role: 'Owner', isMe: true }, 'Owner · you'],
    [
      'a derived membership',
      { role: 'Member', derived: true, viaCircleName: 'Main hall' },
      'Member · through Main hall',
    ],
    [
      'a facilitator on the programme',
      { role: 'Facilitator', onProgramme: true },
      'Facilitator · on the programme',
    ],
    [
      'a helper kept off it',
      { role: 'Helper', onProgramme: false },
      'Helper · not on the programme',
    ],
    ['a helper whose place is unknown', { role: 'Helper' }, 'Helper'],
    ['a moderator never on the programme', { role: 'Moderator', onProgramme: true }, 'Moderator'],
  ])('%s', (_, fields, expected) => {
    expect(memberLine(normalizeMember({ playerId: 'p', ...fields }), t)).toBe(expected);
  });
});
