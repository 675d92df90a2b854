// The lines under a circle's name: on its card, in its page's hero, under a combined row and on
// a member's row.
import { formatInstant } from '../foundation/gates/dates';
import type { Translate } from '../foundation/i18n/translate';
import { roleKey, typeKey, visibilityKey } from './model';
import type { Circle, CircleMember, CircleRole, CircleType, CombinedRow } from './records';

const NO_BREAK = '\u00a0';
const DOT = ' · ';

// Each piece stays whole on its line, so a caption breaks only between pieces.
function unbroken(pieces: readonly string[]): string {
  return pieces.map((piece) => piece.replace(/ /g, NO_BREAK)).join(`${NO_BREAK}· `);
}

export function memberCountText(count: number, t: Translate): string {
  return count === 1 ? t('app.circles.memberOne') : t('app.circles.members', { count });
}

export function roleLabel(role: CircleRole, t: Translate): string {
  return t(roleKey(role));
}

// "Friends · 4 members · Organizer", and an event's start day: "Event · 12 members · Mar 14".
export function cardCaption(circle: Circle, t: Translate, locale: string): string {
  const pieces = [t(typeKey(circle.type)), memberCountText(circle.memberCount, t)];
  if (circle.myRole && circle.myRole !== 'Member') pieces.push(roleLabel(circle.myRole, t));
  if (circle.type === 'Event' && circle.startsAt) {
    pieces.push(formatInstant(circle.startsAt, locale, { month: 'short', day: 'numeric' }));
  }
  return unbroken(pieces);
}

// The hero's "Community · Public · 12 members"; a circle of type Other says what it is instead.
export function heroCaption(circle: Circle, t: Translate): string {
  const type =
    circle.type === 'Other' && circle.typeDescription
      ? circle.typeDescription
      : t(typeKey(circle.type));
  return [type, t(visibilityKey(circle.visibility)), memberCountText(circle.memberCount, t)].join(
    DOT,
  );
}

// Circles of one's own that make a combined row worth naming by its anchor. Cliques are friends
// circles too.
function ownedOfType(type: CombinedRow['type'], myCircles: readonly Circle[]): number {
  const types: readonly CircleType[] = type === 'FriendGroup' ? ['FriendGroup', 'Clique'] : [type];
  return myCircles.filter((circle) => circle.myRole === 'Owner' && types.includes(circle.type))
    .length;
}

// "3 circles · 14 people", and "· around Home" when the member runs several circles of its kind.
export function combinedCaption(
  row: CombinedRow,
  myCircles: readonly Circle[],
  t: Translate,
): string {
  const pieces = [
    t('app.circles.combined.circles', { count: row.circleCount }),
    row.memberCount === 1
      ? t('app.circles.combined.personOne')
      : t('app.circles.combined.people', { count: row.memberCount }),
  ];
  if (row.anchor && ownedOfType(row.type, myCircles) > 1) {
    pieces.push(t('app.circles.combined.around', { name: row.anchor.name }));
  }
  return pieces.join(DOT);
}

// "Facilitator · you · through Main hall · on the programme".
export function memberLine(member: CircleMember, t: Translate): string {
  const pieces = [roleLabel(member.role, t)];
  if (member.isMe) pieces.push(t('app.circles.you'));
  if (member.derived && member.viaCircleName) {
    pieces.push(t('app.circles.through', { name: member.viaCircleName }));
  }
  if ((member.role === 'Facilitator' || member.role === 'Helper') && member.onProgramme != null) {
    pieces.push(t(member.onProgramme ? 'app.circles.onProgramme' : 'app.circles.offProgramme'));
  }
  return pieces.join(DOT);
}

export function memberName(member: CircleMember, t: Translate): string {
  return member.identity?.nickname ?? t('app.connections.member');
}
