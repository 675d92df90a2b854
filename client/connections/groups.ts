// The tab's groups: requests waiting for the member, requests they sent, connections, and the
// members they blocked. A connection blocked only by the other side shows nowhere.
import type { Connection } from './records';

export const CONNECTION_GROUPS = ['waiting', 'sent', 'connected', 'blocked'] as const;
export type ConnectionGroup = (typeof CONNECTION_GROUPS)[number];

export function groupOf(connection: Connection): ConnectionGroup | null {
  switch (connection.status) {
    case 'Pending':
      return connection.initiatedByMe ? 'sent' : 'waiting';
    case 'Accepted':
      return 'connected';
    case 'Blocked':
      return connection.blockedByMe ? 'blocked' : null;
    default:
      return null;
  }
}

// The groups in the tab's order, leaving out empty ones; each keeps the list's order.
export function connectionGroups(
  items: readonly Connection[],
): { group: ConnectionGroup; items: Connection[] }[] {
  return CONNECTION_GROUPS.map((group) => ({
    group,
    items: items.filter((item) => groupOf(item) === group),
  })).filter(({ items: members }) => members.length > 0);
}
