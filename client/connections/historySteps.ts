// The identity history: which identity of each side took part in each step of a connection.
import type { Translate } from '../foundation/i18n/translate';
import type { ConnectionTag } from './records';

export interface HistoryStep {
  eventId: string;
  at: string; // the earliest instant tagged for the step
  text: string; // "Fern met Moss"
}

interface OwnIdentity {
  id: string;
  name: string;
}

const time = (instant: string) => new Date(instant).getTime() || 0;

export function upperFirst(text: string, locale: string): string {
  const [first = '', ...rest] = [...text];
  return first.toLocaleUpperCase(locale) + rest.join('');
}

// Steps newest first, built from the tags of one connection for the member `playerId`.
export function historySteps(
  tags: readonly ConnectionTag[],
  playerId: string | null,
  ownIdentities: readonly OwnIdentity[],
  t: Translate,
  locale: string,
): HistoryStep[] {
  const byEvent = new Map<string, ConnectionTag[]>();
  for (const tag of tags) {
    byEvent.set(tag.connectionEventId, [...(byEvent.get(tag.connectionEventId) ?? []), tag]);
  }
  const nameOf = (tag: ConnectionTag | undefined, mine: boolean) =>
    tag?.identityName ??
    (mine ? ownIdentities.find((identity) => identity.id === tag?.identityId)?.name : null) ??
    t(mine ? 'app.connections.history.deletedMine' : 'app.connections.history.deletedTheirs');
  return [...byEvent]
    .map(([eventId, group]) => {
      const at = group.reduce((earliest, tag) =>
        time(tag.taggedAt) < time(earliest.taggedAt) ? tag : earliest,
      ).taggedAt;
      const yours = nameOf(
        group.find((tag) => tag.playerId === playerId),
        true,
      );
      const theirs = nameOf(
        group.find((tag) => tag.playerId !== playerId),
        false,
      );
      const text = upperFirst(t('app.connections.history.met', { theirs, yours }), locale);
      return { eventId, at, text };
    })
    .sort((a, b) => time(b.at) - time(a.at));
}
