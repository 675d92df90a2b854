import { ENGLISH } from '../foundation/i18n/tables';
import { makeTranslate } from '../foundation/i18n/translate';
import { connectionGroups, groupOf } from './groups';
import { historySteps, upperFirst } from './historySteps';
import { sourceLine } from './presentedTexts';
import { normalizeConnection, type ConnectionTag, type PresentedOption } from './records';
import { reportReference } from './report';
import { circlesLine, meetingsLine, statusLine } from './rowTexts';

const t = makeTranslate(ENGLISH);

const connection = (fields: Record<string, unknown>) =>
  normalizeConnection({
    id: 'c-1',
    other: { id: 'p-2', nickname: 'Moss' },
    createdUtc: '2027-03-04T10:00:00Z',
    updatedUtc: '2027-05-06T10:00:00Z',
    ...fields,
  });

describe('groups', () => {
  it.each([
    [{ status: 'Pending' }, 'waiting'],
    [{ status: 'Pending', initiatedByMe: true }, 'sent'],
    [{ status: 'Accepted', initiatedByMe: true }, 'connected'],
    [{ status: 'Blocked', blockedByMe: true }, 'blocked'],
    [{ status: 'Blocked' }, null],
    [{ status: 'Archived' }, null],
  ])('puts %j in %s', (fields, group) => {
    expect(groupOf(connection(fields))).toBe(group);
  });

  it('keeps the tab order and the list order, leaving out empty groups', () => {
    const items = [
      connection({ id: 'a', status: 'Accepted' }),
      connection({ id: 'w1', status: 'Pending' }),
      connection({ id: 'x', status: 'Blocked' }),
      connection({ id: 'w2', status: 'Pending' }),
    ];
    expect(
      connectionGroups(items).map(({ group, items: each }) => [group, each.map(({ id }) => id)]),
    ).toEqual([
      ['waiting', ['w1', 'w2']],
      ['connected', ['a']],
    ]);
  });
});

describe('row texts', () => {
  it.each([
    [{ status: 'Pending' }, 'en', 'Asked to connect on Mar 4, 2027'],
    [{ status: 'Pending', initiatedByMe: true }, 'en', 'Sent on Mar 4, 2027. Waiting for them.'],
    [{ status: 'Accepted' }, 'en', 'Connected since May 6, 2027'],
    [{ status: 'Accepted' }, 'de', 'Connected since 6. Mai 2027'],
    [{ status: 'Blocked', blockedByMe: true }, 'en', 'Blocked by you'],
    [{ status: 'Blocked' }, 'en', ''],
  ])('reads %j in %s as "%s"', (fields, locale, line) => {
    expect(statusLine(connection(fields), t, locale)).toBe(line);
  });

  it('keeps each circle name on one line and breaks only between circles', () => {
    expect(circlesLine([{ name: 'Night owls' }, { name: 'Dune' }])).toBe(
      'Night\u00a0owls\u00a0· Dune',
    );
    expect(circlesLine([])).toBe('');
  });

  it.each([
    [1, 5, '1 meeting to confirm'],
    [3, 0, '3 meetings to confirm'],
    [0, 1, 'Met once in real life'],
    [0, 4, 'Met 4 times in real life'],
    [0, 0, null],
  ])('says %i to confirm and %i confirmed as %s', (pendingForMe, confirmedRealWorld, line) => {
    expect(meetingsLine({ pendingForMe, confirmedRealWorld }, t)).toBe(line);
  });
});

describe('history steps', () => {
  const tag = (fields: Partial<ConnectionTag>): ConnectionTag => ({
    connectionEventId: 'e-1',
    playerId: 'me',
    identityId: null,
    identityName: null,
    taggedAt: '2027-01-01T10:00:00Z',
    ...fields,
  });
  const own = [{ id: 'id-fern', name: 'Fern' }];
  const steps = (tags: ConnectionTag[], locale = 'en') =>
    historySteps(tags, 'me', own, makeTranslate(ENGLISH), locale);

  it('makes one step per event, at its earliest tag, newest first', () => {
    const result = steps([
      tag({ connectionEventId: 'e-1', identityName: 'Fern', taggedAt: '2027-01-01T10:05:00Z' }),
      tag({ connectionEventId: 'e-2', identityName: 'Fern', taggedAt: '2027-02-01T09:00:00Z' }),
      tag({ connectionEventId: 'e-1', playerId: 'them', identityName: 'Moss' }),
      tag({
        connectionEventId: 'e-2',
        playerId: 'them',
        identityName: 'Reed',
        taggedAt: '2027-02-01T09:30:00Z',
      }),
    ]);
    expect(result).toEqual([
      { eventId: 'e-2', at: '2027-02-01T09:00:00Z', text: 'Reed met Fern' },
      { eventId: 'e-1', at: '2027-01-01T10:00:00Z', text: 'Moss met Fern' },
    ]);
  });

  it.each([
    ['a stored name', [tag({ identityName: 'Ash', identityId: 'id-fern' })], 'Ash'],
    ['their own identity by id', [tag({ identityId: 'id-fern' })], 'Fern'],
    [
      'an identity since deleted',
      [tag({ identityId: 'id-gone' })],
      'an identity you have since deleted',
    ],
    ['no tag of theirs', [tag({ identityName: 'Fern' })], 'Fern'],
  ])('names my side from %s', (_, tags, mine) => {
    expect(steps(tags)[0]?.text).toMatch(new RegExp(`met ${mine}$`));
  });

  it('names a side without a tag or name as deleted, capitalising the sentence', () => {
    expect(steps([tag({ playerId: 'them' })])[0]?.text).toBe(
      'An identity they have since deleted met an identity you have since deleted',
    );
  });

  it('upper-cases the first letter by the rules of the interface language', () => {
    expect(upperFirst('istanbul', 'tr')).toBe('İstanbul');
    expect(upperFirst('istanbul', 'en')).toBe('Istanbul');
    expect(upperFirst('', 'en')).toBe('');
  });
});

describe('source line', () => {
  const option = (fields: Partial<PresentedOption>): PresentedOption => ({
    identity: { id: 'i', nickname: 'Moss' },
    isTheirDefault: false,
    fromConnection: false,
    circles: [],
    ...fields,
  });
  it.each([
    [{ isTheirDefault: true, fromConnection: true }, 'The name they introduce themselves with'],
    [{ fromConnection: true, circles: [{ circleName: 'Dune' }] }, 'They used this name with you'],
    [
      { circles: [{ circleName: 'Dune' }, { circleName: '' }, { circleName: 'Reeds' }] },
      'They go by this in Dune, Reeds',
    ],
    [{ circles: [{ circleName: '' }] }, 'They have used this name with you'],
  ])('reads %j as "%s"', (fields, line) => {
    expect(sourceLine(option(fields), t)).toBe(line);
  });
});

describe('report', () => {
  it('quotes the first 8 characters of the report id in upper case', () => {
    expect(reportReference('9f3a2b7c-0d1e-4f00')).toBe('9F3A2B7C');
    expect(reportReference('ab')).toBe('AB');
  });
});
