import { afterEach, describe, expect, it, vi } from 'vitest';
import { createMesh } from './mesh';

// Only the mesh's bookkeeping: which links exist, and which signals open or replace one. The media
// path itself runs in Chromium in the end-to-end tests.

class FakePeerConnection {
  static made: FakePeerConnection[] = [];
  closed = false;
  readonly transceivers: { kind: string }[] = [];
  readonly remote: RTCSessionDescriptionInit[] = [];
  signalingState = 'stable';
  localDescription = { toJSON: () => ({ type: 'answer', sdp: 'a' }) };
  constructor(readonly config: RTCConfiguration) {
    FakePeerConnection.made.push(this);
  }
  addTransceiver(kind: string) {
    this.transceivers.push({ kind });
  }
  getTransceivers() {
    return [];
  }
  async setRemoteDescription(description: RTCSessionDescriptionInit) {
    this.remote.push(description);
  }
  async setLocalDescription() {}
  close() {
    this.closed = true;
  }
}

function meshFixture(selfId = 'me') {
  FakePeerConnection.made = [];
  vi.stubGlobal('RTCPeerConnection', FakePeerConnection);
  const sent: unknown[][] = [];
  const mesh = createMesh({
    selfId,
    iceServers: [{ urls: 'stun:stun.example.org' }],
    localTrack: () => null,
    send: (...args) => sent.push(args),
    onMedia: () => undefined,
  });
  const made = () => FakePeerConnection.made;
  return { mesh, made, sent };
}

const offer = (session: string) => ({ session, description: { type: 'offer', sdp: session } });
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the peer mesh', () => {
  it('opens a link with both media kinds and the endpoint’s ICE servers when we joined later', () => {
    const { mesh, made } = meshFixture();
    mesh.connect('bob');
    expect(made()).toHaveLength(1);
    expect(made()[0]!.config.iceServers).toEqual([{ urls: 'stun:stun.example.org' }]);
    expect(made()[0]!.transceivers.map((t) => t.kind)).toEqual(['audio', 'video']);
  });

  it.each([
    { kind: 'answer', payload: { session: 'x', description: { type: 'answer', sdp: '' } } },
    { kind: 'ice', payload: { session: 'x', candidate: { candidate: '' } } },
    { kind: 'offer', payload: { description: { type: 'offer', sdp: '' } } },
    { kind: 'offer', payload: 'not an object' },
  ] as const)('opens no link for a $kind that starts no session', ({ kind, payload }) => {
    const { mesh, made } = meshFixture();
    mesh.receive('bob', kind, payload);
    expect(made()).toEqual([]);
  });

  it('answers an offer on a link of its own, and replaces it when a new session offers', async () => {
    const { mesh, made, sent } = meshFixture();
    mesh.receive('bob', 'offer', offer('one'));
    await settle();
    expect(made()).toHaveLength(1);
    expect(made()[0]!.transceivers).toEqual([]);
    expect(sent).toEqual([
      ['bob', 'answer', { session: 'one', description: { type: 'answer', sdp: 'a' } }],
    ]);

    mesh.receive('bob', 'offer', offer('one'));
    expect(made()).toHaveLength(1);
    mesh.receive('bob', 'offer', offer('two'));
    expect(made()).toHaveLength(2);
    expect(made()[0]!.closed).toBe(true);
    expect(made()[1]!.closed).toBe(false);
  });

  it.each([
    { selfId: 'ada', waitedMs: 0, ours: 'kept', repeated: 1 },
    { selfId: 'cyd', waitedMs: 0, ours: 'replaced', repeated: 0 },
    { selfId: 'ada', waitedMs: 6000, ours: 'replaced', repeated: 0 },
  ])(
    'when first offers cross, the lower id wins unless its offer went unanswered too long ($selfId, $waitedMs ms)',
    ({ selfId, waitedMs, ours, repeated }) => {
      const { mesh, made, sent } = meshFixture(selfId);
      const now = vi.spyOn(Date, 'now').mockReturnValue(1_000_000);
      mesh.connect('bob');
      Object.assign(made()[0]!, {
        signalingState: 'have-local-offer',
        localDescription: { toJSON: () => ({ type: 'offer', sdp: 'ours' }) },
      });
      now.mockReturnValue(1_000_000 + waitedMs);
      mesh.receive('bob', 'offer', offer('theirs'));
      expect(made().length === 1 ? 'kept' : 'replaced').toBe(ours);
      expect(made()[0]!.closed).toBe(ours === 'replaced');
      expect(sent.filter(([, kind]) => kind === 'offer')).toHaveLength(repeated);
    },
  );

  it('closes the links of participants who left, and all of them at the end', () => {
    const { mesh, made } = meshFixture();
    mesh.connect('bob');
    mesh.connect('carol');
    mesh.keepOnly(new Set(['carol']));
    expect(made().map((pc) => pc.closed)).toEqual([true, false]);
    mesh.close();
    expect(made().map((pc) => pc.closed)).toEqual([true, true]);
  });
});
