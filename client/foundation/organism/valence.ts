// Valence: the member's bond with the app, 0 to 1.5. It grows while the member taps steadily, tints
// the living elements, and is mirrored to the service as the bond of the current app session.

export const VALENCE_MIN = 0;
export const VALENCE_DEFAULT = 1;
export const VALENCE_MAX = 1.5;
export const BOND_LOW = 0.3;
export const VALENCE_KEY = 'ks.organism.valence';
export const BOND_SYNCED_KEY = 'ks.organism.bondSynced';
const REPORT_STEP = 0.001;

export type BondReporter = (value: number) => Promise<{ bond: number } | null | undefined>;

const state = {
  level: VALENCE_DEFAULT,
  reporter: null as BondReporter | null,
  lastReported: null as number | null,
  reconciled: false,
  lastSaved: null as number | null,
};
const listeners = new Set<(level: number) => void>();

const clamp = (x: number) => Math.min(VALENCE_MAX, Math.max(VALENCE_MIN, x));

function publish(level: number) {
  state.level = level;
  for (const listener of [...listeners]) listener(level);
}

export const getValence = () => state.level;

export function onValenceChange(listener: (level: number) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function addValence(delta: number): number {
  if (!Number.isFinite(delta)) return state.level;
  publish(clamp(state.level + delta));
  return state.level;
}

export function readStoredNumber(key: string): number | null {
  try {
    const text = localStorage.getItem(key);
    if (text === null || text.trim() === '') return null;
    const value = Number(text);
    return Number.isFinite(value) ? value : null;
  } catch {
    return null;
  }
}

function storeNumber(key: string, value: number) {
  try {
    localStorage.setItem(key, String(value));
  } catch {
    // The level lives on for this run.
  }
}

export function setBondReporter(reporter: BondReporter | null): void {
  state.reporter = reporter;
}

/** Sends growth since the last report; a level that fell is not reported. */
export function reportValence(level = state.level): void {
  const reporter = state.reporter;
  if (!reporter) return;
  if (state.lastReported !== null && level <= state.lastReported + REPORT_STEP) return;
  state.lastReported = level;
  reporter(level).then(
    (answer) => {
      if (answer && Number.isFinite(answer.bond)) storeNumber(BOND_SYNCED_KEY, answer.bond);
    },
    () => {
      state.lastReported = null;
    },
  );
}

/** Loads the stored level once, unless the service's bond has already been taken. */
export function loadStoredValence(): void {
  if (state.reconciled) return;
  const stored = readStoredNumber(VALENCE_KEY);
  const level = stored === null ? VALENCE_DEFAULT : clamp(stored);
  state.lastSaved = level;
  publish(level);
}

/** Saves and reports the level when it changed since the last save. */
export function saveValence(): void {
  if (state.level === state.lastSaved) return;
  state.lastSaved = state.level;
  storeNumber(VALENCE_KEY, state.level);
  reportValence(state.level);
}

/**
 * Takes the service's bond when a session opens, after first sending growth made on this device
 * since the last confirmed report.
 */
export async function reconcileBond(serverBond: number | null | undefined): Promise<void> {
  if (typeof serverBond !== 'number' || Number.isNaN(serverBond)) return;
  const local = readStoredNumber(VALENCE_KEY) ?? state.level;
  const synced = readStoredNumber(BOND_SYNCED_KEY);
  const gain = synced === null ? 0 : Math.max(0, local - synced);
  let result = serverBond;
  if (gain > REPORT_STEP && state.reporter) {
    try {
      const answer = await state.reporter(Math.min(VALENCE_MAX, serverBond + gain));
      result = answer && Number.isFinite(answer.bond) ? answer.bond : serverBond + gain;
    } catch {
      result = serverBond + gain;
    }
  }
  result = clamp(result);
  state.reconciled = true;
  state.lastReported = result;
  state.lastSaved = result;
  publish(result);
  storeNumber(VALENCE_KEY, result);
  storeNumber(BOND_SYNCED_KEY, result);
}

/** Back to a fresh page's state; for tests. */
export function resetValenceForTests(): void {
  state.level = VALENCE_DEFAULT;
  state.reporter = null;
  state.lastReported = null;
  state.reconciled = false;
  state.lastSaved = null;
  listeners.clear();
}
