import { describe, expect, it } from 'vitest';
import { useEmulator } from './signIn/fixture.ts';

const { call, lastMessage, memberWithPassword } = useEmulator();
const PAGE_ORIGIN = 'http://127.0.0.1:5173';
const PHONE = '+44 20 7946 0000';

const logIn = (email: string, password: string) =>
  call('POST', '/api/mobile/login', { email, password });

const reset = (email: string, code: string, newPassword = 'New-secret-2') =>
  call('POST', '/api/mobile/recover/reset', { email, code, newPassword });

describe('recovery', () => {
  it('mails a reset link to the page that asked; the link sets a new password once', async () => {
    await memberWithPassword('wren@example.org');
    const started = await call(
      'POST',
      '/api/mobile/recover/start',
      { identifier: ' wren@example.org ', channel: 'email' },
      { origin: PAGE_ORIGIN },
    );
    expect(started.status).toBe(204);
    const link = new URL((await lastMessage('wren@example.org')).link!);
    expect(`${link.origin}${link.pathname}`).toBe(`${PAGE_ORIGIN}/recovery/reset`);
    const code = link.searchParams.get('code')!;

    expect((await reset('someone@example.org', code)).body.code).toBe('code_invalid');
    expect((await reset('Wren@Example.org', code)).status).toBe(204);
    expect((await logIn('wren@example.org', 'New-secret-2')).status).toBe(200);
    expect((await logIn('wren@example.org', 'Old-secret-1')).status).toBe(401);
    expect((await reset('wren@example.org', code, 'Other-secret-3')).body.code).toBe(
      'code_not_found',
    );
  });

  it('answers an unknown address like a known one, and sends nothing', async () => {
    const started = await call('POST', '/api/mobile/recover/start', {
      identifier: 'nobody@example.org',
      channel: 'email',
    });
    expect(started.status).toBe(204);
    expect((await call('GET', '/__test/outbox?to=nobody@example.org')).status).toBe(404);
  });

  it('trades a code to the verified phone for the email and a reset token', async () => {
    const member = await memberWithPassword('wren@example.org');
    await call('POST', '/__test/accounts/second-factor', {
      playerId: member.uniquePlayerId,
      phoneNumber: PHONE,
    });
    await call('POST', '/api/mobile/recover/start', {
      identifier: '+44 (20) 7946-0000',
      channel: 'whatsapp',
    });
    const { code } = await lastMessage('+442079460000');
    const wrong = await call('POST', '/api/mobile/recover/phone/check', {
      phoneNumber: PHONE,
      code: code === '000000' ? '111111' : '000000',
    });
    expect(wrong.body.code).toBe('code_invalid');
    const checked = await call('POST', '/api/mobile/recover/phone/check', {
      phoneNumber: PHONE,
      code,
    });
    expect(checked.body).toMatchObject({
      email: 'wren@example.org',
      resetToken: expect.any(String),
    });
    expect((await reset('wren@example.org', checked.body.resetToken as string)).status).toBe(204);
    expect((await logIn('wren@example.org', 'New-secret-2')).status).toBe(200);
  });

  it('refuses a short new password without using up the link', async () => {
    await memberWithPassword('wren@example.org');
    await call('POST', '/api/mobile/recover/start', {
      identifier: 'wren@example.org',
      channel: 'email',
    });
    const code = new URL((await lastMessage('wren@example.org')).link!).searchParams.get('code')!;
    expect((await reset('wren@example.org', code, 'short')).body.code).toBe('password_too_short');
    expect((await reset('wren@example.org', code)).status).toBe(204);
  });
});
