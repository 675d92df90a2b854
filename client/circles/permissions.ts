// What the player may do in a circle. The service sends most rights with the record; where it
// leaves one out, the player's roles decide. Every helper is false for a missing circle.
import type { Circle, CircleRole } from './records';

type Maybe = Circle | null | undefined;

export function hasRole(circle: Maybe, role: CircleRole): boolean {
  if (!circle) return false;
  return circle.myRoles ? circle.myRoles.includes(role) : circle.myRole === role;
}

export function canManage(circle: Maybe): boolean {
  return circle?.canManage === true || hasRole(circle, 'Organizer') || hasRole(circle, 'Owner');
}

export function canManageSite(circle: Maybe): boolean {
  if (!circle) return false;
  return circle.canManageSite ?? (canManage(circle) || hasRole(circle, 'Webmaster'));
}

export function canManageIntroductions(circle: Maybe): boolean {
  if (!circle) return false;
  return circle.canManageIntroductions ?? (canManage(circle) || hasRole(circle, 'HumanResources'));
}

export function canModerate(circle: Maybe): boolean {
  if (!circle) return false;
  if (circle.canModerate !== undefined) return circle.canModerate || canManage(circle);
  return canManage(circle) || circle.myRole === 'Moderator';
}

// Who may hand out links to the circle, as its owner chose; an owner-only circle still lets a
// player the service made a manager share, unless that player is an organiser.
export function canShare(circle: Maybe): boolean {
  if (!circle?.myRole) return false;
  switch (circle.sharingBy) {
    case undefined:
      return circle.visibility === 'Public' || canManage(circle);
    case 'Members':
      return true;
    case 'Organizers':
      return canManage(circle);
    default:
      return (
        circle.myRole === 'Owner' || (circle.canManage === true && circle.myRole !== 'Organizer')
      );
  }
}
