import { describe, expect, it } from 'vitest';
import { CODE_ATTEMPTS_MAX } from './signIn/codes.ts';
import { useEmulator } from './signIn/fixture.ts';

const { call, lastMessage, memberWithPassword, fixture } = useEmulator();

async function start(email: string) {
  return call('POST', '/api/mobile/signup/email/start', { email });
}

const check = (verificationId: unknown, code: string) =>
  call('POST', '/api/mobile/signup/email/check', { verificationId, code });

describe('email sign-up', () => {
  it('sends a six-digit code that is traded once for a sign-up ticket', async () => {
    const started = await start('  wren@example.org ');
    expect(started.status).toBe(200);
    expect(started.body).toMatchObject({
      verificationId: expect.any(String),
      expiresInMinutes: 15,
    });
    const { code } = await lastMessage('wren@example.org');
    expect(code).toMatch(/^\d{6}$/);

    const checked = await check(started.body.verificationId, ` ${code} `);
    expect(checked.status).toBe(200);
    expect(checked.body.signupTicket).toEqual(expect.any(String));
    expect((await check(started.body.verificationId, code!)).body.code).toBe('code_not_found');
  });

  it('refuses a code after too many wrong tries, even the right one', async () => {
    const { body } = await start('wren@example.org');
    const { code } = await lastMessage('wren@example.org');
    const wrong = code === '000000' ? '111111' : '000000';
    for (let i = 0; i < CODE_ATTEMPTS_MAX; i += 1) {
      expect((await check(body.verificationId, wrong)).body.code).toBe('code_invalid');
    }
    const blocked = await check(body.verificationId, code!);
    expect(blocked).toMatchObject({ status: 429, body: { code: 'too_many_attempts' } });
  });

  it('refuses an expired code', async () => {
    const { body } = await start('wren@example.org');
    const { code } = await lastMessage('wren@example.org');
    fixture.emulator.ctx.clock.setOffset(16 * 60_000);
    expect((await check(body.verificationId, code!)).body.code).toBe('code_expired');
  });

  it.each([
    ['not an address', 'wren.example.org', 'email_invalid'],
    ['a one-letter top-level domain', 'wren@example.o', 'email_invalid'],
  ])('refuses %s', async (_case, email, code) => {
    expect((await start(email)).body.code).toBe(code);
  });

  it('refuses an address that already has an account', async () => {
    await memberWithPassword('wren@example.org');
    expect((await start('WREN@example.org')).body.code).toBe('email_exists');
  });

  it('lets a claim through only with the ticket issued for its own address', async () => {
    const started = await start('wren@example.org');
    const { code } = await lastMessage('wren@example.org');
    const { signupTicket } = (await check(started.body.verificationId, code!)).body;
    const claim = async (email: string, ticket: unknown) => {
      const registered = await call('POST', '/api/mobile/register', {
        nickname: 'Wren',
        deviceId: 'd-1',
      });
      return call('POST', '/api/mobile/claim', {
        claimToken: registered.body.claimToken,
        email,
        password: 'correct horse battery',
        agreesToTermsAndPrivacy: true,
        signupTicket: ticket,
      });
    };
    expect((await claim('rook@example.org', signupTicket)).body.code).toBe('signup_ticket_invalid');
    expect((await claim('wren@example.org', 'made-up')).body.code).toBe('signup_ticket_invalid');
    expect((await claim('Wren@Example.org', signupTicket)).status).toBe(200);
  });
});
