// Whether voice and video calls can run in this web view. Worked out once: the answer cannot
// change while the page lives, and screens ask on every render.
export type CallSupport = 'ok' | 'insecureContext' | 'noWebRtc';

// What the check looks at, so each case can be tested without the real web view.
export interface CallEnvironment {
  hasWindow: boolean;
  hasPeerConnection: boolean;
  hasMediaDevices: boolean; // camera and microphone can be asked for
  insecure: boolean; // the page is flagged as not a secure context
}

export function browserEnvironment(): CallEnvironment {
  if (typeof window === 'undefined') {
    return { hasWindow: false, hasPeerConnection: false, hasMediaDevices: false, insecure: false };
  }
  return {
    hasWindow: true,
    hasPeerConnection: typeof window.RTCPeerConnection === 'function',
    hasMediaDevices: typeof window.navigator?.mediaDevices?.getUserMedia === 'function',
    insecure: window.isSecureContext === false,
  };
}

// Without a window there is nothing to hold a call back (no web view to ask), so calls count as
// possible. A page served over http keeps peer connections but loses camera and microphone.
export function detectCallSupport(env: CallEnvironment): CallSupport {
  if (!env.hasWindow) return 'ok';
  if (!env.hasPeerConnection) return 'noWebRtc';
  return env.hasMediaDevices || !env.insecure ? 'ok' : 'insecureContext';
}

let known: CallSupport | null = null;

export function callSupport(): CallSupport {
  known ??= detectCallSupport(browserEnvironment());
  return known;
}

export function resetCallSupportForTests(): void {
  known = null;
}

export const callsPossible = () => callSupport() === 'ok';

// The translation key of the reason calls cannot run here, or null when they can.
export function callSupportKey(): string | null {
  const support = callSupport();
  return support === 'ok' ? null : `app.talk.callsUnavailable.${support}`;
}

export const VIDEO_SUPPORTED = callsPossible();
