// Where an outdated client gets its update: in place through the desktop host, or from a page.
import { API_BASE_URL, CHANGESET } from '../buildInfo';
import { desktopOs, desktopShell } from '../../shell';
import type { BackendBuild, UpdateSurface } from './backendBuild';

export const DOWNLOAD_PAGE = `${API_BASE_URL}/download`;

export interface InPlaceUpdater {
  run(): Promise<void>;
}

// Only a stamped build inside a desktop host can replace itself.
export function inPlaceUpdater(): InPlaceUpdater | null {
  const shell = desktopShell();
  if (!shell || CHANGESET <= 0) return null;
  return { run: () => shell.updateNow(CHANGESET) };
}

const SURFACE_BY_OS = { Mac: 'mac', Windows: 'windows', Linux: 'linux' } as const;

export function updateSurface(): UpdateSurface | null {
  if (!desktopShell()) return null;
  const os = desktopOs();
  return os === 'Unknown' ? null : SURFACE_BY_OS[os];
}

export function updateLinksFor(backend: BackendBuild): { primary: string; fallback: string } {
  const surface = updateSurface();
  const own = surface ? backend.updateLinks[surface] : undefined;
  return { primary: own ?? DOWNLOAD_PAGE, fallback: DOWNLOAD_PAGE };
}

// Opens an update page outside the client. The address comes from the service, so only https (or
// http on the loopback emulator) leaves; false when it could not be opened.
export function openUpdatePage(url: string): boolean {
  if (!isOpenable(url)) return false;
  try {
    const shell = desktopShell();
    if (shell) shell.openInBrowser(url);
    else window.open(url, '_blank', 'noopener');
    return true;
  } catch {
    return false;
  }
}

function isOpenable(url: string): boolean {
  try {
    const parsed = new URL(url);
    if (parsed.protocol === 'https:') return true;
    return parsed.protocol === 'http:' && ['127.0.0.1', 'localhost'].includes(parsed.hostname);
  } catch {
    return false;
  }
}
