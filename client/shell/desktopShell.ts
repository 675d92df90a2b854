// The page's one point of contact with a desktop host: finds out whether there is one and offers
// the same small interface in both host variants (secure storage, in-place update, pending deep
// links, opening a page in the system browser).

export const DESKTOP_DEEP_LINK_EVENT = 'ks-deep-link';

// The command host injects this global with an invoke(command, args) that returns a promise.
export const COMMAND_HOST_GLOBAL = '__KESTRINE_HOST__';
// The script-object host publishes this global with this kind.
export const SCRIPT_HOST_GLOBAL = 'ksShell';
export const SCRIPT_HOST_KIND = 'kestrine-script-host';
export const COMMAND_HOST_KIND = 'kestrine-command-host';

export interface SecureStorage {
  get(key: string): Promise<string | null>;
  set(key: string, value: string): Promise<void>;
  delete(key: string): Promise<void>;
}

export interface DesktopShell {
  kind: string;
  secureStorage: SecureStorage | null;
  takePendingDeepLink: (() => Promise<string | null>) | null;
  updateNow(changeset: number): Promise<void>;
  openInBrowser(url: string): void;
}

export type Invoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

interface ScriptHost {
  kind: string;
  secureStorage?: SecureStorage;
  takePendingDeepLink(): Promise<string | null>;
  updateNow(changeset: number): Promise<void>;
}

type HostGlobals = Record<string, unknown>;

let built = false;
let cached: DesktopShell | null = null;

export function desktopShell(): DesktopShell | null {
  if (typeof window === 'undefined') return null;
  if (!built) {
    cached = buildDesktopShell(window as unknown as HostGlobals);
    built = true;
  }
  return cached;
}

export function isDesktopShell(): boolean {
  return desktopShell() !== null;
}

// The command host's invoke, for the window commands that only the command host offers.
export function commandHostInvoke(): Invoke | null {
  if (typeof window === 'undefined') return null;
  return invokeOf((window as unknown as HostGlobals)[COMMAND_HOST_GLOBAL]);
}

export function buildDesktopShell(globals: HostGlobals): DesktopShell | null {
  const script = globals[SCRIPT_HOST_GLOBAL] as ScriptHost | undefined;
  if (script && typeof script === 'object' && script.kind === SCRIPT_HOST_KIND) {
    return scriptHostShell(script);
  }
  const invoke = invokeOf(globals[COMMAND_HOST_GLOBAL]);
  return invoke ? commandHostShell(invoke) : null;
}

export function openInBrowser(url: string): void {
  window.open(url, '_blank', 'noopener');
}

// Opens the URL outside the application and resolves once the member is back: after the page lost
// and regained the focus, or after 2000 ms when the browser never took the focus.
export function openInBrowserUntilBack(bridge: DesktopShell, url: string): Promise<void> {
  const back = new Promise<void>((resolve) => {
    let left = false;
    const onBlur = () => {
      left = true;
    };
    const onFocus = () => {
      if (left) finish();
    };
    const timer = window.setTimeout(() => {
      if (!left) finish();
    }, 2000);
    function finish() {
      window.removeEventListener('blur', onBlur);
      window.removeEventListener('focus', onFocus);
      window.clearTimeout(timer);
      resolve();
    }
    window.addEventListener('blur', onBlur);
    window.addEventListener('focus', onFocus);
  });
  bridge.openInBrowser(url);
  return back;
}

function invokeOf(host: unknown): Invoke | null {
  if (!host || typeof host !== 'object') return null;
  const invoke = (host as { invoke?: unknown }).invoke;
  return typeof invoke === 'function' ? (invoke.bind(host) as Invoke) : null;
}

function scriptHostShell(script: ScriptHost): DesktopShell {
  const storage = script.secureStorage;
  return {
    kind: script.kind,
    secureStorage: storage
      ? {
          get: (key) => storage.get(key),
          set: (key, value) => storage.set(key, value),
          delete: (key) => storage.delete(key),
        }
      : null,
    takePendingDeepLink: () => script.takePendingDeepLink(),
    updateNow: (changeset) => updateOrThrowError(() => script.updateNow(changeset)),
    openInBrowser,
  };
}

function commandHostShell(invoke: Invoke): DesktopShell {
  return {
    kind: COMMAND_HOST_KIND,
    secureStorage: {
      get: async (key) => {
        const value = await invoke('secure_get', { key });
        return value === undefined || value === null ? null : (value as string);
      },
      set: async (key, value) => {
        await invoke('secure_set', { key, value });
      },
      delete: async (key) => {
        await invoke('secure_delete', { key });
      },
    },
    takePendingDeepLink: null,
    updateNow: (changeset) =>
      updateOrThrowError(() => invoke('update_now', { currentChangeset: changeset })),
    openInBrowser,
  };
}

// The update gate shows a failure's message, so every host's failure becomes an error object.
async function updateOrThrowError(update: () => Promise<unknown>): Promise<void> {
  try {
    await update();
  } catch (failure) {
    throw asError(failure);
  }
}

function asError(failure: unknown): Error {
  if (failure instanceof Error) return failure;
  return new Error(typeof failure === 'string' ? failure : String(failure));
}
