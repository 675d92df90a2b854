// Shared pieces of the circle screen tests: records and the store's value.
import type { CirclesValue } from './CirclesProvider';
import { normalize, normalizeMember, type Circle, type CircleMember } from './records';

export function circle(fields: Record<string, unknown> = {}): Circle {
  return normalize({
    id: 'c-1',
    name: 'Climbers',
    type: 'FriendGroup',
    visibility: 'InviteOnly',
    memberCount: 3,
    ...fields,
  });
}

export function member(fields: Record<string, unknown> = {}): CircleMember {
  return normalizeMember({
    playerId: 'p-2',
    identity: { id: 'i-2', nickname: 'Moss' },
    role: 'Member',
    joinedUtc: '2027-03-04T10:00:00Z',
    ...fields,
  });
}

export function providerValue(fields: Partial<CirclesValue> = {}): CirclesValue {
  return {
    ready: true,
    items: [],
    hasMore: false,
    refreshing: false,
    loadingMore: false,
    error: null,
    canWrite: true,
    defaultIdentityId: 'id-9',
    suggested: [],
    combined: [],
    absorbedIds: new Set<string>(),
    refresh: vi.fn(async () => {}),
    loadMore: vi.fn(async () => {}),
    load: vi.fn(async (id: string) => circle({ id })),
    preview: vi.fn(),
    members: vi.fn(async () => ({ items: [], nextCursor: null })),
    create: vi.fn(async () => circle({ id: 'new-1', myRole: 'Owner' })),
    update: vi.fn(),
    join: vi.fn(async (id: string) => circle({ id, myRole: 'Member' })),
    setIdentity: vi.fn(async (id: string) => circle({ id, myRole: 'Member' })),
    setNotifications: vi.fn(),
    setSharing: vi.fn(),
    leave: vi.fn(async () => {}),
    remove: vi.fn(async () => {}),
    addMember: vi.fn(),
    setRole: vi.fn(async (_id: string, playerId: string, role: string) =>
      member({ playerId, role }),
    ),
    removeMember: vi.fn(async () => {}),
    confirmLocation: vi.fn(async (id: string) => circle({ id, myRole: 'Member' })),
    dismissLocation: vi.fn(async () => {}),
    clearError: vi.fn(),
    ...fields,
  };
}
