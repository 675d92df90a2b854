// The lines under a connection's name, on the tab and on the connection screen.
import { formatInstant } from '../foundation/gates/dates';
import type { Translate } from '../foundation/i18n/translate';
import { groupOf } from './groups';
import type { Connection } from './records';

const SHORT_DATE: Intl.DateTimeFormatOptions = { year: 'numeric', month: 'short', day: 'numeric' };

export function otherName(connection: Connection, t: Translate): string {
  return connection.other.nickname ?? t('app.connections.member');
}

// "Asked to connect on 3 May 2027" and the like; empty for a state with nothing to say.
export function statusLine(connection: Connection, t: Translate, locale: string): string {
  const date = (instant: string | null) =>
    instant ? formatInstant(instant, locale, SHORT_DATE) : '';
  switch (groupOf(connection)) {
    case 'waiting':
      return t('app.connections.status.asked', { date: date(connection.createdUtc) });
    case 'sent':
      return t('app.connections.status.sent', { date: date(connection.createdUtc) });
    case 'connected':
      return t('app.connections.status.connected', { date: date(connection.updatedUtc) });
    case 'blocked':
      return t('app.connections.status.blocked');
    default:
      return '';
  }
}

// Circle names kept whole on one line each, so a line break falls only between circles.
export function circlesLine(circles: readonly { name: string }[]): string {
  return circles.map(({ name }) => name.replace(/ /g, '\u00a0')).join('\u00a0· ');
}

// Meetings waiting for the member's confirmation come first; otherwise the confirmed ones.
export function meetingsLine(encounters: Connection['encounters'], t: Translate): string | null {
  const { pendingForMe, confirmedRealWorld } = encounters;
  if (pendingForMe > 0) {
    return pendingForMe === 1
      ? t('app.connections.meetingsToConfirmOne')
      : t('app.connections.meetingsToConfirm', { count: pendingForMe });
  }
  if (confirmedRealWorld > 0) {
    return confirmedRealWorld === 1
      ? t('app.connections.metOnce')
      : t('app.connections.met', { count: confirmedRealWorld });
  }
  return null;
}
