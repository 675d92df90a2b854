import { beforeEach, describe, expect, it } from 'vitest';
import { useProvider } from './fixture.ts';
import { SERVICE_USER, channelMessages, ensureChannel, postSystemMessage } from './index.ts';

const { connect, ctx } = useProvider();

const CHANNEL = { type: 'messaging', id: 'conn-1' };
const AT = { channelType: CHANNEL.type, channelId: CHANNEL.id };

beforeEach(() => {
  ensureChannel(ctx(), { ...CHANNEL, members: ['wren', 'robin'] });
});

describe('who may use a channel', () => {
  it.each([
    ['watch', {}],
    ['unwatch', {}],
    ['query_messages', { before: 'x' }],
    ['send_message', { text: 'hello' }],
    ['delete_message', { messageId: 'x' }],
  ])('refuses %s to a non-member', async (type, fields) => {
    const owl = await connect('owl');
    expect(await owl.ask(type, { ...AT, ...fields })).toMatchObject({
      type: 'error',
      code: 'not_channel_member',
    });
  });

  it('follows the membership the service sets, and knows no channel it did not make', async () => {
    const robin = await connect('robin');
    ensureChannel(ctx(), { ...CHANNEL, members: ['wren', 'owl'] });
    expect((await robin.ask('watch', AT)).code).toBe('not_channel_member');
    const owl = await connect('owl');
    expect((await owl.ask('watch', AT)).result.members.sort()).toEqual(['owl', 'wren']);
    const unknown = await owl.ask('watch', { channelType: 'messaging', channelId: 'other' });
    expect(unknown.code).toBe('channel_not_found');
  });
});

describe('messages', () => {
  it('goes live to every socket of every member, stamped by the provider', async () => {
    const wren = await connect('wren');
    const robinDesk = await connect('robin');
    const robinPhone = await connect('robin');
    const sent = await wren.ask('send_message', {
      ...AT,
      text: 'hello',
      user: { id: 'robin' },
      custom: { mood: 'glad', ks_system: 'started', ks_target_id: 'x' },
    });
    expect(sent.result.message).toMatchObject({
      text: 'hello',
      user: { id: 'wren', name: 'WREN' },
      custom: { mood: 'glad' },
      deleted_at: null,
    });
    for (const socket of [wren, robinDesk, robinPhone]) {
      expect((await socket.next('message.new')).message).toEqual(sent.result.message);
    }
  });

  it('keeps the ks_ fields of system lines', async () => {
    const robin = await connect('robin');
    postSystemMessage(ctx(), CHANNEL, 'Wren started talking', { ks_system: 'started' });
    expect((await robin.next('message.new')).message).toMatchObject({
      user: SERVICE_USER,
      custom: { ks_system: 'started' },
    });
  });

  it('changes and deletes only own messages, live, dropping a deleted text', async () => {
    const wren = await connect('wren');
    const robin = await connect('robin');
    const { id } = (await wren.ask('send_message', { ...AT, text: 'helo' })).result.message;
    const edit = { ...AT, messageId: id, text: 'hello' };
    expect((await robin.ask('update_message', edit)).code).toBe('not_own_message');
    expect((await robin.ask('delete_message', edit)).code).toBe('not_own_message');

    await wren.ask('update_message', edit);
    expect((await robin.next('message.updated')).message).toMatchObject({ id, text: 'hello' });
    await wren.ask('delete_message', edit);
    const deleted = (await robin.next('message.deleted')).message;
    expect(deleted).toMatchObject({ id, text: null });
    expect(deleted.deleted_at).toEqual(expect.any(String));
    expect(channelMessages(ctx(), CHANNEL)).toEqual([deleted]);
    expect((await wren.ask('delete_message', edit)).code).toBe('message_deleted');
  });

  it('takes http(s) attachments only', async () => {
    const wren = await connect('wren');
    const photo = {
      type: 'image',
      url: 'https://pictures.example/a.jpg',
      thumbUrl: 'http://pictures.example/a-small.jpg',
      title: 'A',
    };
    const sent = await wren.ask('send_message', { ...AT, attachments: [photo] });
    expect(sent.result.message.attachments).toEqual([photo]);
    for (const url of ['javascript:alert(1)', 'data:text/plain,x', 'file:///etc/passwd', 'a.jpg']) {
      const refused = await wren.ask('send_message', {
        ...AT,
        text: 'look',
        attachments: [{ ...photo, thumbUrl: url }],
      });
      expect(refused.code, url).toBe('bad_attachment');
    }
    expect((await wren.ask('send_message', { ...AT, text: ' ' })).code).toBe('bad_frame');
  });

  it('answers the newest 50 on watch, then older pages', async () => {
    for (let n = 1; n <= 120; n++) postSystemMessage(ctx(), CHANNEL, `line ${n}`, {});
    const wren = await connect('wren');
    const texts = (page: any) => page.result.messages.map((m: any) => m.text);

    const newest = await wren.ask('watch', AT);
    expect(texts(newest)).toEqual(Array.from({ length: 50 }, (_, i) => `line ${71 + i}`));
    expect(newest.result.hasMore).toBe(true);

    const older = await wren.ask('query_messages', { ...AT, before: newest.result.messages[0].id });
    expect(texts(older)[0]).toBe('line 21');
    expect(older.result.hasMore).toBe(true);
    const oldest = await wren.ask('query_messages', { ...AT, before: older.result.messages[0].id });
    expect(texts(oldest)).toEqual(Array.from({ length: 20 }, (_, i) => `line ${1 + i}`));
    expect(oldest.result.hasMore).toBe(false);
  });
});
