import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { useProvider } from './fixture.ts';
import { callStretches, ensureChannel, registerCall, setSendAudio } from './index.ts';

const dirs: string[] = [];
let dir = '';
const { connect, tokenFor, start, stop, ctx } = useProvider(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'provider-'));
  dirs.push(dir);
  return dir;
});
afterAll(() => dirs.forEach((d) => fs.rmSync(d, { recursive: true, force: true })));

const CHANNEL = { type: 'messaging', id: 'conn-1' };
const CALL = { type: 'default', id: 'session-1' };

it('keeps channels, messages, calls, grants and the token key across a restart', async () => {
  ensureChannel(ctx(), { ...CHANNEL, members: ['wren', 'robin'] });
  registerCall(ctx(), { ...CALL, members: ['wren', 'robin'], custom: { ks_target_id: 'c1' } });
  setSendAudio(ctx(), CALL, 'robin', false);
  const wrensToken = tokenFor('wren');
  const wren = await connect('wren', wrensToken);
  const at = { channelType: CHANNEL.type, channelId: CHANNEL.id };
  await wren.ask('send_message', { ...at, text: 'before the restart' });
  await wren.ask('join_call', { callType: CALL.type, callId: CALL.id });

  await stop();
  await start(dir);

  expect(callStretches(ctx(), CALL)).toEqual([
    { userId: 'wren', joinedAt: expect.any(String), leftAt: expect.any(String) },
  ]);
  const again = await connect('wren', wrensToken);
  const watched = await again.ask('watch', at);
  expect(watched.result.messages.map((m: any) => m.text)).toEqual(['before the restart']);
  const robin = await connect('robin');
  const joined = await robin.ask('join_call', { callType: CALL.type, callId: CALL.id });
  expect(joined.result).toMatchObject({
    custom: { ks_target_id: 'c1' },
    participants: [{ userId: 'robin', sendAudioAllowed: false, audioOn: false }],
  });
});
