// Build settings read from the environment when the client is built; unset ones take these defaults.
// The default service address is the local emulator that ./dev run starts.

export interface BuildSettings {
  API_BASE_URL: string;
  MARKETING_VERSION: string;
  CHANGESET: number;
  APP_VERSION: string;
  APP_NAME: string;
  SUPPORT_EMAIL: string; // shown when the service names no support address of its own
}

export const DEFAULT_API_BASE_URL = 'http://127.0.0.1:8787';

export function buildSettings(env: Record<string, string | undefined>): BuildSettings {
  const marketingVersion = env.MARKETING_VERSION || '1.0.0';
  const changeset = parseChangeset(env.CHANGESET);
  return {
    API_BASE_URL: (env.API_BASE_URL || DEFAULT_API_BASE_URL).replace(/\/+$/, ''),
    MARKETING_VERSION: marketingVersion,
    CHANGESET: changeset,
    APP_VERSION: env.APP_VERSION || `${marketingVersion} (${changeset})`,
    APP_NAME: env.APP_NAME || 'KestrineRN',
    SUPPORT_EMAIL: env.SUPPORT_EMAIL || 'support@kestrine.example',
  };
}

function parseChangeset(raw: string | undefined): number {
  if (raw === undefined || raw === '') return 888;
  if (!/^\d+$/.test(raw) || Number(raw) > 4294967295) {
    throw new Error(`CHANGESET must be a whole number from 0 to 4294967295, got "${raw}"`);
  }
  return Number(raw);
}
