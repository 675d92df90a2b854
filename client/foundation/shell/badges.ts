// How counts read where space is short.

/** The tab bar's count badge: at most two digits. */
export function tabBadgeCount(count: number): string {
  return count > 99 ? '99' : String(count);
}

/** The home screen's Notifications button. */
export function buttonCount(count: number): string {
  return count > 99 ? '99+' : String(count);
}
