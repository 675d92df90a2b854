import {
  callSupport,
  callSupportKey,
  callsPossible,
  detectCallSupport,
  resetCallSupportForTests,
  type CallEnvironment,
} from './callSupport';

const env = (change: Partial<CallEnvironment>): CallEnvironment => ({
  hasWindow: true,
  hasPeerConnection: true,
  hasMediaDevices: true,
  insecure: false,
  ...change,
});

describe('call support', () => {
  it.each<[string, Partial<CallEnvironment>, string]>([
    ['no window at all', { hasWindow: false, hasPeerConnection: false }, 'ok'],
    ['a full web view', {}, 'ok'],
    ['camera access over http', { insecure: true }, 'ok'],
    ['no camera access on a secure page', { hasMediaDevices: false }, 'ok'],
    ['no camera access over http', { hasMediaDevices: false, insecure: true }, 'insecureContext'],
    ['no peer connections', { hasPeerConnection: false }, 'noWebRtc'],
    ['no peer connections over http', { hasPeerConnection: false, insecure: true }, 'noWebRtc'],
  ])('%s: %s', (_, change, support) => {
    expect(detectCallSupport(env(change))).toBe(support);
  });
});

describe('call support of this web view', () => {
  const getUserMedia = () => Promise.resolve();

  beforeEach(resetCallSupportForTests);
  afterEach(() => {
    vi.unstubAllGlobals();
    resetCallSupportForTests();
  });

  it.each<[string, Record<string, unknown>, boolean, string | null]>([
    [
      'peer connections and devices',
      { RTCPeerConnection: class {}, navigator: { mediaDevices: { getUserMedia } } },
      true,
      null,
    ],
    [
      'no peer connections',
      { RTCPeerConnection: undefined },
      false,
      'app.talk.callsUnavailable.noWebRtc',
    ],
    [
      'peer connections on an insecure page without devices',
      { RTCPeerConnection: class {}, isSecureContext: false, navigator: {} },
      false,
      'app.talk.callsUnavailable.insecureContext',
    ],
  ])('%s', (_, globals, possible, key) => {
    for (const [name, value] of Object.entries(globals)) vi.stubGlobal(name, value);
    expect(callsPossible()).toBe(possible);
    expect(callSupportKey()).toBe(key);
  });

  it('keeps its first answer until reset', () => {
    vi.stubGlobal('RTCPeerConnection', undefined);
    expect(callSupport()).toBe('noWebRtc');
    vi.stubGlobal('RTCPeerConnection', class {});
    vi.stubGlobal('navigator', { mediaDevices: { getUserMedia } });
    expect(callSupport()).toBe('noWebRtc');
    resetCallSupportForTests();
    expect(callSupport()).toBe('ok');
  });
});
