// What the service says about its own build, read defensively: it arrives inside other answers
// (the start-up ping, app-session openings) and an odd value must never gate the client.

export type UpdateSurface = 'ios' | 'android' | 'mac' | 'windows' | 'linux';

const SURFACES: readonly UpdateSurface[] = ['ios', 'android', 'mac', 'windows', 'linux'];

export interface BackendBuild {
  version: string;
  changeset: number;
  display: string;
  breakingBefore: number;
  compatibleFrom: number;
  updateLinks: Partial<Record<UpdateSurface, string>>;
}

// Only an object with a numeric `changeset` and a text `display` counts; anything else is null.
export function readBackendBuild(value: unknown): BackendBuild | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  if (!isNumber(record.changeset) || typeof record.display !== 'string') return null;
  return {
    version: typeof record.version === 'string' ? record.version : '1.0.0',
    changeset: record.changeset,
    display: record.display,
    breakingBefore: isNumber(record.breakingBefore) ? record.breakingBefore : 0,
    compatibleFrom: isNumber(record.compatibleFrom) ? record.compatibleFrom : 0,
    updateLinks: readLinks(record.updateLinks),
  };
}

function readLinks(value: unknown): BackendBuild['updateLinks'] {
  const links: BackendBuild['updateLinks'] = {};
  if (typeof value !== 'object' || value === null) return links;
  const given = value as Record<string, unknown>;
  for (const surface of SURFACES) {
    const link = given[surface];
    if (typeof link === 'string' && link !== '') links[surface] = link;
  }
  return links;
}

function isNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
