// The service's web pages, opened in the system browser: terms and privacy from the consent line,
// and the other pages screens open under the same base.
import { API_BASE_URL } from '../buildInfo';

export function servicePageUrl(path: `/${string}`): string {
  return API_BASE_URL + path;
}

export const WebRoutes = {
  terms: servicePageUrl('/terms'),
  privacy: servicePageUrl('/privacy'),
} as const;
