// Build settings read from the environment when the client is built; unset ones take these defaults.
// The default service address is the local emulator that ./dev run starts.

export interface BuildSettings {
  API_BASE_URL: string;
  MARKETING_VERSION: string;
  CHANGESET: number;
  APP_VERSION: string;
  APP_NAME: string;
  SUPPORT_EMAIL: string; // shown when the service names no support address of its own
  BARCODE_TRUST_KEY: string; // the service key (id "k") trusted before any keys are fetched
}

export const DEFAULT_API_BASE_URL = 'http://127.0.0.1:8787';

// The local emulator's signing key.
export const DEFAULT_BARCODE_TRUST_KEY =
  '04cf76a842f8d6c887b1a0a23cd631677e11b70c759f89df5bae6f21e580da0bebaf57fae613d048a7d815ac291951741c84cb311f9caf1783cc9f1e87fcc37a77';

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
    BARCODE_TRUST_KEY: env.BARCODE_TRUST_KEY || DEFAULT_BARCODE_TRUST_KEY,
  };
}

function parseChangeset(raw: string | undefined): number {
  if (raw === undefined || raw === '') return 888;
  if (!/^\d+$/.test(raw) || Number(raw) > 4294967295) {
    throw new Error(`CHANGESET must be a whole number from 0 to 4294967295, got "${raw}"`);
  }
  return Number(raw);
}
