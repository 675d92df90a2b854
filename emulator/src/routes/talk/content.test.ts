import { describe, expect, it } from 'vitest';
import { TALK, useTalkEmulator, type Member } from './fixture.ts';

const emulator = useTalkEmulator();
const { call, member, pair, open, start, session, act, moveClock, write, speak } = emulator;

interface Line {
  name: string;
  mode: string;
  text: string;
}

const SENTENCE = /^(Good|Shall|I |Let|That|Can|We )/;

// Ann writes, Bob speaks, Ann speaks; Ann ends it. Minutes of emulator time from `at`.
async function conversation(at = 0) {
  const { ann, bob, target } = await pair();
  const id = await start(ann, target);
  await write(ann, target, 'Hello there');
  await open(bob, target, { mode: 'VideoOff' });
  await moveClock(at + 1);
  const bobStops = await speak(bob, id);
  await moveClock(at + 2);
  bobStops();
  const annStops = await speak(ann, id);
  await moveClock(at + 3);
  annStops();
  await call('POST', `${TALK}/end`, ann, { sessionId: id });
  return { ann, bob, target, id };
}

const said = (lines: Line[]) => lines.map(({ name, mode, text }) => ({ name, mode, text }));

describe('the record of an ended conversation', () => {
  it('holds the chat and one sentence per spoken stretch, with a listened-again alternative', async () => {
    const { ann, id } = await conversation();
    const record = (await session(ann, id)).body;
    expect(said(record.transcript)).toEqual([
      { name: 'Ann', mode: 'Text', text: 'Hello there' },
      { name: 'Bob', mode: 'VideoOff', text: expect.stringMatching(SENTENCE) },
      { name: 'Ann', mode: 'VideoOff', text: expect.stringMatching(SENTENCE) },
    ]);
    expect(record.transcripts).toMatchObject([
      { source: 'Live', speechLines: 2, selected: true, language: 'en' },
      { source: 'Reprocessed', speechLines: 2, selected: false },
    ]);

    await act(ann, id, 'translate', { language: 'de' });
    const picked = await act(ann, id, 'transcript', { transcriptId: record.transcripts[1].id });
    expect(picked.body.transcripts.map((t: { selected: boolean }) => t.selected)).toEqual([
      false,
      true,
    ]);
    expect(picked.body.translations).toEqual([]);
    const texts = (lines: Line[]) =>
      lines.filter((l) => l.text !== 'Hello there').map((l) => l.text);
    expect(texts(picked.body.transcript)).not.toContain(texts(record.transcript)[0]);
    const unknown = await act(ann, id, 'transcript', { transcriptId: 'other' });
    expect(unknown.body.code).toBe('talk_transcript_not_found');
  });

  it('says the same on two runs of the same conversation', async () => {
    const first = await conversation();
    const second = await conversation(3);
    const read = async (c: { ann: Member; id: string }) => {
      await act(c.ann, c.id, 'summary');
      const transcripts = await call('GET', `/__test/talk/transcripts?sessionId=${c.id}`, null);
      const record = (await session(c.ann, c.id)).body;
      return {
        summary: record.summary,
        name: record.name,
        transcripts: transcripts.body.map((t: { source: string; lines: Line[] }) => ({
          source: t.source,
          lines: said(t.lines),
        })),
      };
    };
    const once = await read(first);
    expect(once.transcripts).toHaveLength(2);
    expect(await read(second)).toEqual(once);
  });

  it('stops the transcript where transcription was stopped', async () => {
    const { ann, target } = await pair();
    const id = await start(ann, target);
    await write(ann, target, 'Kept');
    await moveClock(1);
    const stopped = await act(ann, id, 'transcription/stop');
    expect(stopped.body).toMatchObject({ transcriptionStopped: true });
    await moveClock(2);
    await write(ann, target, 'Not kept');
    const ended = await call('POST', `${TALK}/end`, ann, { sessionId: id });
    expect(said(ended.body.transcript).map((l) => l.text)).toEqual(['Kept']);
    expect(emulator.systemKinds(target)).toContain('transcription_stopped');
  });

  it('names an unnamed session by its summary, keeps a given name, and discards the summary', async () => {
    const { ann, bob, id } = await conversation();
    const summarised = await act(bob, id, 'summary');
    expect(summarised.body.summary).toMatch(/^Ann, Bob talked with 1 written and 2 spoken lines/);
    expect(summarised.body.name).toBe('Conversation of Ann and Bob');
    await call('PATCH', `${TALK}/sessions/${id}`, ann, { name: '  Plans  ' });
    const again = await act(ann, id, 'summary');
    expect(again.body.name).toBe('Plans');
    const discarded = await act(ann, id, 'summary', undefined, 'DELETE');
    expect(discarded.body).toMatchObject({ summary: null, summaryUtc: null, name: 'Plans' });
  });

  it('translates the summary and the lines by marking their language', async () => {
    const { ann, id } = await conversation();
    await act(ann, id, 'summary');
    const translated = await act(ann, id, 'translate', { language: 'de' });
    expect(translated.body).toMatchObject({ translatedTo: 'de', translations: ['de'] });
    expect(translated.body.summary).toMatch(/^\[de\] Ann, Bob talked/);
    expect(translated.body.transcript[0].text).toBe('[de] Hello there');
    expect((await session(ann, id)).body.translatedTo).toBeNull();
  });

  it('deletes the record once everyone agreed, and not before', async () => {
    const { ann, bob, id } = await conversation();
    const one = await act(ann, id, 'deletion-consent');
    expect(one.body).toMatchObject({
      deletionConsents: 1,
      myDeletionConsent: true,
      deletedUtc: null,
    });
    const withdrawn = await act(ann, id, 'deletion-consent', undefined, 'DELETE');
    expect(withdrawn.body.deletionConsents).toBe(0);
    await act(ann, id, 'deletion-consent');
    const both = await act(bob, id, 'deletion-consent');
    expect(both.body.deletedUtc).not.toBeNull();
    expect(both.body).toMatchObject({ transcript: [], transcripts: [], summary: null });
    expect((await act(bob, id, 'summary')).body.code).toBe('talk_record_deleted');
  });
});

describe('recordings and meetings in person', () => {
  it('records a tone as long as the recording ran', async () => {
    const { ann, target } = await pair();
    const id = await start(ann, target);
    await act(ann, id, 'recording/start');
    expect((await session(ann, id)).body).toMatchObject({ recordingLive: true });
    expect((await act(ann, id, 'recording/start')).body.code).toBe('talk_recording_live');
    await moveClock(2);
    const stopped = await act(ann, id, 'recording/stop');
    const [recording] = stopped.body.recordings;
    expect(recording).toMatchObject({ mode: 'VideoOff', durationSeconds: 120 });
    const wav = await emulator.fixture.emulator.app.inject({
      method: 'GET',
      url: new URL(recording.url).pathname,
    });
    expect(wav.headers['content-type']).toBe('audio/wav');
    expect(wav.rawPayload.subarray(0, 4).toString()).toBe('RIFF');
    expect(wav.rawPayload.length).toBe(44 + 120 * 8000);
    expect(emulator.systemKinds(target)).toEqual([
      'started',
      'recording_started',
      'recording_ended',
    ]);
  });

  it('ends a meeting in person with its length', async () => {
    const { ann, bob, target } = await pair();
    const id = await start(ann, target);
    await open(bob, target);
    await call('POST', '/__test/talk/real-life', null, { sessionId: id });
    await moveClock(5);
    const ended = await act(bob, id, 'real-life/end');
    expect(ended.body.realLife).toMatchObject({ live: false, seconds: 300 });
    expect(ended.body.modesUsed).toContain('RealLife');
    expect(emulator.systemKinds(target).slice(-2)).toEqual([
      'real_life_started',
      'real_life_ended',
    ]);
  });
});

describe('test controls', () => {
  it('gives credentials for any user and ends a session as the service does', async () => {
    const token = await call('POST', '/__test/talk/token', null, { userId: 'someone' });
    expect(token.body).toMatchObject({ userId: 'someone', apiKey: expect.any(String) });
    const { ann, target } = await pair();
    const id = await start(ann, target);
    expect((await call('POST', '/__test/talk/end', null, { sessionId: id })).status).toBe(204);
    expect((await session(ann, id)).body.endedUtc).not.toBeNull();
    const ended = member('Zed');
    expect((await session(ended, id)).body.code).toBe('talk_not_participant');
  });
});
