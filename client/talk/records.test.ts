import { normalizeCredentials, normalizeOpened, normalizeTalkSession } from './records';

describe('talk session record', () => {
  it('gives fixed fallbacks for every field the service left out', () => {
    expect(normalizeTalkSession({ id: 's1' })).toEqual({
      id: 's1',
      name: null,
      targetKind: null,
      targetId: '',
      targetName: '',
      startedUtc: null,
      endedUtc: null,
      modesUsed: [],
      language: null,
      translatedTo: null,
      translations: [],
      summary: null,
      summaryUtc: null,
      transcript: [],
      transcripts: [],
      pendingTranscripts: 0,
      transcriptionStopped: false,
      transcriptionStoppedUtc: null,
      recordings: [],
      recordingLive: false,
      participants: [],
      deletionConsents: 0,
      myDeletionConsent: false,
      deletedUtc: null,
      canManage: false,
      mutes: [],
      identities: [],
      realLife: null,
    });
  });

  it('reads zone-less instants as UTC at every depth and keeps zoned ones', () => {
    const session = normalizeTalkSession({
      startedUtc: '2026-03-01T10:00:00',
      endedUtc: '2026-03-01T11:00:00+02:00',
      summaryUtc: '2026-03-01T12:00:00Z',
      transcript: [{ utc: '2026-03-01T10:01:00', name: 'Ada', mode: 'Text', text: 'hi' }],
      transcripts: [{ id: 't', createdUtc: '2026-03-01T10:02:00' }],
      recordings: [{ id: 'r', startedUtc: '2026-03-01T10:03:00', url: null }],
      participants: [{ playerId: 'p', joinedUtc: '2026-03-01T10:04:00', leftUtc: null }],
      realLife: { live: true, startedUtc: '2026-03-01T10:05:00', lastEvidenceUtc: '' },
    });
    expect(session.startedUtc).toBe('2026-03-01T10:00:00Z');
    expect(session.endedUtc).toBe('2026-03-01T11:00:00+02:00');
    expect(session.summaryUtc).toBe('2026-03-01T12:00:00Z');
    expect(session.transcript[0]).toMatchObject({ utc: '2026-03-01T10:01:00Z', attachments: [] });
    expect(session.transcripts[0]!.createdUtc).toBe('2026-03-01T10:02:00Z');
    expect(session.recordings[0]).toMatchObject({ startedUtc: '2026-03-01T10:03:00Z', url: null });
    expect(session.participants[0]).toMatchObject({
      joinedUtc: '2026-03-01T10:04:00Z',
      leftUtc: null,
    });
    expect(session.realLife).toEqual({
      live: true,
      seconds: 0,
      startedUtc: '2026-03-01T10:05:00Z',
      endedUtc: null,
      lastEvidenceUtc: null,
    });
  });

  it('keeps known modes and kinds only, and reads any other transcript source as live', () => {
    const session = normalizeTalkSession({
      targetKind: 'Galaxy',
      modesUsed: ['Text', 'Voice', 'Hologram', 3],
      transcripts: [{ source: 'Reprocessed' }, { source: 'Imported' }, { source: 'Whatever' }, {}],
    });
    expect(session.targetKind).toBeNull();
    expect(session.modesUsed).toEqual(['Text', 'Voice']);
    expect(session.transcripts.map((t) => t.source)).toEqual([
      'Reprocessed',
      'Imported',
      'Live',
      'Live',
    ]);
  });
});

describe('opened conversation', () => {
  it('has no session, channel or call when the service sent none', () => {
    expect(normalizeOpened({ session: null, call: null, channel: { type: 'messaging' } })).toEqual({
      session: null,
      channel: null,
      call: null,
      identities: [],
      targetName: '',
    });
  });

  it('reads the session, the provider names and the directory', () => {
    const opened = normalizeOpened({
      session: { id: 's1', targetKind: 'Circle' },
      channel: { type: 'messaging', id: 'circle-c1' },
      call: { type: 'default', id: 's1' },
      identities: [{ streamUserId: 'i1', identityId: 'i1', nickname: 'Ada' }],
      targetName: 'Choir',
    });
    expect(opened.session).toMatchObject({ id: 's1', targetKind: 'Circle' });
    expect(opened.channel).toEqual({ type: 'messaging', id: 'circle-c1' });
    expect(opened.call).toEqual({ type: 'default', id: 's1' });
    expect(opened.identities).toEqual([
      { streamUserId: 'i1', identityId: 'i1', nickname: 'Ada', imageUrl: null },
    ]);
  });

  it('reads credentials with empty texts for missing fields', () => {
    expect(normalizeCredentials({ token: 't', apiKey: 7 })).toEqual({
      token: 't',
      apiKey: '',
      userId: '',
      iceServers: [],
    });
  });

  it.each<[string, unknown, RTCIceServer[]]>([
    ['a list of texts', [{ urls: ['stun:a', 'stun:b'] }], [{ urls: ['stun:a', 'stun:b'] }]],
    [
      'a text with its login',
      [{ urls: 'turn:t', username: 'u', credential: 'c' }],
      [{ urls: 'turn:t', username: 'u', credential: 'c' }],
    ],
    ['a login that is not text', [{ urls: 'turn:t', username: 5 }], [{ urls: 'turn:t' }]],
    [
      'entries without usable urls dropped',
      [{ urls: 7 }, { urls: ['stun:a', 3] }, { urls: [] }, 'stun:x', null, { urls: 'stun:ok' }],
      [{ urls: 'stun:ok' }],
    ],
    ['something other than a list', { urls: 'stun:a' }, []],
  ])('reads ICE servers: %s', (_, iceServers, expected) => {
    expect(normalizeCredentials({ iceServers }).iceServers).toEqual(expected);
  });
});
