// The account's standing with the service: gone (deleted) or suspended by moderation. Fed by the
// refusals and acceptances of every call made with the member's token, kept across restarts so a
// suspended member sees the explanation again before any call is made.
import { useSyncExternalStore } from 'react';
import { isInstant } from './dates';

export interface Appeal {
  filedUtc: string;
  text: string;
}

export interface Ban {
  id: string;
  reason: string;
  bannedUtc: string;
  permanent: boolean;
  endsUtc?: string;
  reasonText?: string;
  appealable: boolean;
  appeal?: Appeal;
}

export type AccountStanding =
  | { kind: 'gone'; supportEmail: string | null }
  | { kind: 'suspended'; supportEmail: string | null; ban: Ban }
  | null;

export const STANDING_KEY = 'ks.account.standing';

export function readBan(value: unknown): Ban | null {
  const ban = asRecord(value);
  if (
    !ban ||
    typeof ban.id !== 'string' ||
    typeof ban.reason !== 'string' ||
    typeof ban.bannedUtc !== 'string' ||
    typeof ban.permanent !== 'boolean'
  ) {
    return null;
  }
  const appeal = asRecord(ban.appeal);
  return {
    id: ban.id,
    reason: ban.reason,
    bannedUtc: ban.bannedUtc,
    permanent: ban.permanent,
    // An end the service cannot date is no end the dialog can name.
    endsUtc: isInstant(ban.endsUtc) ? ban.endsUtc : undefined,
    reasonText: textOrUndefined(ban.reasonText),
    appealable: ban.appealable === true,
    appeal:
      appeal && typeof appeal.filedUtc === 'string' && typeof appeal.text === 'string'
        ? { filedUtc: appeal.filedUtc, text: appeal.text }
        : undefined,
  };
}

function readStanding(value: unknown): AccountStanding {
  const record = asRecord(value);
  const supportEmail = textOrNull(record?.supportEmail);
  if (record?.kind === 'gone') return { kind: 'gone', supportEmail };
  const ban = record?.kind === 'suspended' ? readBan(record.ban) : null;
  return ban ? { kind: 'suspended', supportEmail, ban } : null;
}

function readStored(storage: StandingStorage): AccountStanding {
  try {
    const text = storage.read();
    return text === null ? null : readStanding(JSON.parse(text));
  } catch {
    return null;
  }
}

export interface StandingStorage {
  read(): string | null;
  write(text: string | null): void;
}

export function createStandingTracker(storage: StandingStorage) {
  let standing: AccountStanding = null;
  let deletedToken: string | null = null;
  let reported = false;
  let hydrated = false;
  const listeners = new Set<() => void>();

  function set(next: AccountStanding) {
    reported = true;
    const text = JSON.stringify(next);
    if (text === JSON.stringify(standing)) return;
    standing = next;
    try {
      storage.write(next === null ? null : text);
    } catch {
      // The dialog still shows for this run.
    }
    for (const listener of [...listeners]) listener();
  }

  return {
    noteRefusal(
      status: number,
      code: string | undefined,
      details: Record<string, unknown> | undefined,
      token: string,
    ) {
      const supportEmail = textOrNull(details?.supportEmail);
      if (status === 401 && code === 'account_not_found') {
        if (token !== deletedToken) set({ kind: 'gone', supportEmail });
        return;
      }
      const ban = status === 403 && code === 'account_suspended' ? readBan(details?.ban) : null;
      if (ban) set({ kind: 'suspended', supportEmail, ban });
    },
    noteAccepted: () => set(null),
    noteGone: () => set({ kind: 'gone', supportEmail: standing?.supportEmail ?? null }),
    noteBan(value: unknown) {
      const ban = readBan(value);
      if (standing?.kind === 'suspended' && ban) set({ ...standing, ban });
    },
    noteDeletedByMember(token: string) {
      deletedToken = token;
      if (standing?.kind === 'gone') set(null);
    },
    clearStanding: () => set(null),
    // Once per run; whatever the service said in the meantime is newer than the stored copy.
    hydrateStanding() {
      if (hydrated) return;
      hydrated = true;
      if (reported) return;
      const stored = readStored(storage);
      if (stored) set(stored);
    },
    current: (): AccountStanding => standing,
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

export type StandingTracker = ReturnType<typeof createStandingTracker>;

export const localStandingStorage: StandingStorage = {
  read: () => localStorage.getItem(STANDING_KEY),
  write: (text) =>
    text === null
      ? localStorage.removeItem(STANDING_KEY)
      : localStorage.setItem(STANDING_KEY, text),
};

export const standingTracker = createStandingTracker(localStandingStorage);

export const {
  noteRefusal,
  noteAccepted,
  noteGone,
  noteBan,
  noteDeletedByMember,
  clearStanding,
  hydrateStanding,
} = standingTracker;

export function useAccountStanding(): AccountStanding {
  return useSyncExternalStore(standingTracker.subscribe, standingTracker.current);
}

function asRecord(value: unknown): Record<string, unknown> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
}

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

function textOrUndefined(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}
