// The build identity and service address, fixed when the client was built.
import type { BuildSettings } from './buildSettings.config';

declare const __BUILD_SETTINGS__: BuildSettings;

export const {
  API_BASE_URL,
  MARKETING_VERSION,
  CHANGESET,
  APP_VERSION,
  APP_NAME,
  SUPPORT_EMAIL,
  BARCODE_TRUST_KEY,
} = __BUILD_SETTINGS__;
