// The identity record the whole client uses, the one persisted identity state, and the pure rules
// around them.

export interface Identity {
  id: string;
  name: string;
  imageUrl: string | null;
  isDefault: boolean;
  proximityEnabled: boolean;
  ownerPlayerId?: string;
  shared: boolean;
  isVerified: boolean;
  createdAt: number; // when this client built the record
}

export interface ServiceIdentity {
  id: string;
  nickname: string;
  imageUrl?: string | null;
  isDefault?: boolean;
  proximityEnabled?: boolean;
  ownerPlayerId?: string;
  shared?: boolean;
  isVerified?: boolean;
  bio?: string | null;
}

export interface IdentityCredentials {
  email: string | null;
  hasPassword: boolean;
}

export interface IdentityState {
  identities: Identity[];
  selectedId: string | null;
  credentials: IdentityCredentials;
}

export const EMPTY_STATE: IdentityState = {
  identities: [],
  selectedId: null,
  credentials: { email: null, hasPassword: false },
};

export const LOCAL_ID_PREFIX = 'local-';
const LOCAL_ID_LENGTH = 8;

export function isLocalIdentity(identity: Pick<Identity, 'id'>): boolean {
  return identity.id.startsWith(LOCAL_ID_PREFIX);
}

// Eight base-36 characters from the platform's cryptographic source, never fewer.
function localIdSuffix(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(LOCAL_ID_LENGTH));
  return Array.from(bytes, (byte) => (byte % 36).toString(36)).join('');
}

export function makeIdentity(name: string, now = Date.now()): Identity {
  return {
    id: LOCAL_ID_PREFIX + localIdSuffix(),
    name: name.trim(),
    imageUrl: null,
    isDefault: true,
    proximityEnabled: false,
    shared: false,
    isVerified: false,
    createdAt: now,
  };
}

export function fromServer(record: ServiceIdentity, now = Date.now()): Identity {
  return {
    id: record.id,
    name: record.nickname,
    imageUrl: record.imageUrl ?? null,
    isDefault: record.isDefault === true,
    proximityEnabled: record.proximityEnabled === true,
    ownerPlayerId: record.ownerPlayerId,
    shared: record.shared === true,
    isVerified: record.isVerified === true,
    createdAt: now,
  };
}

export function selectedIdentity(state: IdentityState): Identity | null {
  return state.identities.find((i) => i.id === state.selectedId) ?? state.identities[0] ?? null;
}

export function needsCredentials(state: IdentityState): boolean {
  return !state.credentials.email || !state.credentials.hasPassword;
}

// The id to select after the list changed: the current one when it is still there, else the
// first default identity, else the first one.
export function keptSelection(identities: readonly Identity[], current: string | null) {
  if (current !== null && identities.some((i) => i.id === current)) return current;
  return (identities.find((i) => i.isDefault) ?? identities[0])?.id ?? null;
}

// Reads a stored state. Anything that is not an identity is dropped on its own, so one bad
// element cannot cost the member the others.
export function sanitizeState(value: unknown): IdentityState {
  const record = asRecord(value);
  if (!record) return EMPTY_STATE;
  const credentials = asRecord(record.credentials);
  return {
    identities: Array.isArray(record.identities)
      ? record.identities.flatMap((item) => storedIdentity(item) ?? [])
      : [],
    selectedId: typeof record.selectedId === 'string' ? record.selectedId : null,
    credentials: {
      email: typeof credentials?.email === 'string' ? credentials.email : null,
      hasPassword: Boolean(credentials?.hasPassword),
    },
  };
}

function storedIdentity(value: unknown): Identity | null {
  const item = asRecord(value);
  if (!item || typeof item.id !== 'string' || item.id === '' || typeof item.name !== 'string') {
    return null;
  }
  return {
    id: item.id,
    name: item.name,
    imageUrl: typeof item.imageUrl === 'string' ? item.imageUrl : null,
    isDefault: item.isDefault === true,
    proximityEnabled: item.proximityEnabled === true,
    ownerPlayerId: typeof item.ownerPlayerId === 'string' ? item.ownerPlayerId : undefined,
    shared: item.shared === true,
    isVerified: item.isVerified === true,
    createdAt: typeof item.createdAt === 'number' ? item.createdAt : 0,
  };
}

function asRecord(value: unknown): Record<string, unknown> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
}
