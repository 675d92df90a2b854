import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';
import { PHONE_TEST_CODE } from './membership/secondFactor.ts';
import { base32Decode, totpCode } from './membership/totp.ts';

let emulator: Emulator;

beforeEach(() => {
  emulator = buildEmulator({ testControl: true });
});

afterEach(async () => {
  await emulator.app.close();
});

async function call(method: 'GET' | 'POST', url: string, body?: object, token?: string) {
  const response = await emulator.app.inject({
    method,
    url,
    payload: body,
    headers: token ? { authorization: `Bearer ${token}` } : {},
  });
  return { status: response.statusCode, body: response.json() as Record<string, unknown> };
}

async function register(nickname = 'Wren') {
  const { status, body } = await call('POST', '/api/mobile/register', {
    nickname,
    deviceId: 'device-1',
    hardwareId: null,
    facts: { screenWidth: 1180 },
  });
  expect(status).toBe(200);
  return body as { uniquePlayerId: string; token: string; claimToken: string; nickname: string };
}

async function registerAndClaim(email: string, password = 'correct horse') {
  const player = await register();
  const claimed = await call('POST', '/api/mobile/claim', {
    claimToken: player.claimToken,
    email,
    password,
    agreesToTermsAndPrivacy: true,
  });
  expect(claimed.status).toBe(200);
  return player;
}

const logIn = (body: object) => call('POST', '/api/mobile/login', body);

describe('registration', () => {
  it('creates a player with a working token, an app session and a claim token', async () => {
    const player = await register('  Wren Ashby ');
    expect(player.nickname).toBe('Wren Ashby');
    expect(player).toMatchObject({ gameSessionId: expect.any(String) });
    const status = await call('GET', '/api/mobile/status', undefined, player.token);
    expect(status.body).toMatchObject({ isUnclaimed: true, email: null, hasPassword: false });
  });

  it.each([
    ['three letters padded with blanks', '  abc  ', 400],
    ['24 characters', 'x'.repeat(24), 200],
    ['25 characters', 'x'.repeat(25), 400],
  ])('checks the nickname length: %s', async (_case, nickname, status) => {
    const answer = await call('POST', '/api/mobile/register', { nickname, deviceId: 'd' });
    expect(answer.status).toBe(status);
  });
});

describe('claiming an account', () => {
  it('attaches email and password once, stored as a salted hash', async () => {
    const player = await registerAndClaim('wren@example.org');
    const status = await call('GET', '/api/mobile/status', undefined, player.token);
    expect(status.body).toMatchObject({
      isUnclaimed: false,
      email: 'wren@example.org',
      hasPassword: true,
    });

    const again = await call('POST', '/api/mobile/claim', {
      claimToken: player.claimToken,
      email: 'other@example.org',
      password: 'correct horse',
      agreesToTermsAndPrivacy: true,
    });
    expect(again).toMatchObject({ status: 404, body: { code: 'claim_not_found' } });

    await registerAndClaim('second@example.org');
    const hashes = emulator.ctx.db.prepare('SELECT password_hash FROM credentials').all() as {
      password_hash: string;
    }[];
    expect(hashes).toHaveLength(2);
    for (const { password_hash } of hashes) {
      expect(password_hash).toMatch(/^scrypt\$/);
      expect(password_hash).not.toContain('correct horse');
    }
    expect(hashes[0]!.password_hash).not.toBe(hashes[1]!.password_hash);
  });

  it.each([
    [
      'an email already taken, in other capitals',
      { email: 'WREN@example.org' },
      409,
      'email_exists',
    ],
    ['no agreement to the terms', { agreesToTermsAndPrivacy: false }, 400, 'terms_not_accepted'],
    ['a short password', { password: 'short' }, 400, 'password_too_short'],
    ['no email address', { email: 'wren.example.org' }, 400, 'email_invalid'],
    ['an unknown claim token', { claimToken: 'nope' }, 404, 'claim_not_found'],
  ])('refuses %s', async (_case, change, status, code) => {
    await registerAndClaim('wren@example.org');
    const player = await register('Second');
    const answer = await call('POST', '/api/mobile/claim', {
      claimToken: player.claimToken,
      email: 'new@example.org',
      password: 'correct horse',
      agreesToTermsAndPrivacy: true,
      ...change,
    });
    expect(answer).toMatchObject({ status, body: { code } });
    const status2 = await call('GET', '/api/mobile/status', undefined, player.token);
    expect(status2.body.isUnclaimed).toBe(true);
  });
});

describe('password sign-in', () => {
  it('gives a fresh token for the right password, whatever the capitals of the email', async () => {
    const player = await registerAndClaim('wren@example.org');
    const answer = await logIn({ email: ' Wren@Example.org ', password: 'correct horse' });
    expect(answer.status).toBe(200);
    expect(answer.body).toMatchObject({ uniquePlayerId: player.uniquePlayerId, nickname: 'Wren' });
    expect(answer.body.token).not.toBe(player.token);
    const status = await call('GET', '/api/mobile/status', undefined, answer.body.token as string);
    expect(status.status).toBe(200);
  });

  it.each([
    ['a wrong password', { email: 'wren@example.org', password: 'wrong horse' }],
    ['an unknown email', { email: 'nobody@example.org', password: 'correct horse' }],
  ])('refuses %s the same way', async (_case, body) => {
    await registerAndClaim('wren@example.org');
    expect(await logIn(body)).toMatchObject({ status: 401, body: { code: 'invalid_credentials' } });
  });
});

describe('second factor', () => {
  const SECRET = 'JBSWY3DPEHPK3PXPJBSWY3DP';
  const credentials = { email: 'wren@example.org', password: 'correct horse' };
  const authenticatorCode = () =>
    totpCode(base32Decode(SECRET), emulator.ctx.clock.now().getTime());

  async function withSecondFactor(factor: object) {
    const player = await registerAndClaim(credentials.email);
    const set = await emulator.app.inject({
      method: 'POST',
      url: '/__test/accounts/second-factor',
      payload: { playerId: player.uniquePlayerId, ...factor },
    });
    expect(set.statusCode).toBe(204);
    return player;
  }

  it('asks for the authenticator code, offers the phone, and takes a current code', async () => {
    const player = await withSecondFactor({
      authenticatorSecret: SECRET,
      phoneNumber: '+49 151 2345678',
    });
    expect((await logIn(credentials)).body).toEqual({
      requiresTwoFactor: true,
      twoFactorMethod: 'authenticator',
      twoFactorMethods: ['authenticator', 'sms'],
      twoFactorSentTo: null,
      twoFactorPhone: '+49 ••• 78',
    });

    const wrong = await logIn({ ...credentials, twoFactorCode: '000000' });
    expect(wrong).toMatchObject({ status: 401, body: { code: 'two_factor_invalid' } });

    const right = await logIn({ ...credentials, twoFactorCode: authenticatorCode() });
    expect(right.body).toMatchObject({
      uniquePlayerId: player.uniquePlayerId,
      token: expect.any(String),
    });
  });

  it('refuses an authenticator code once its time has passed', async () => {
    await withSecondFactor({ authenticatorSecret: SECRET });
    const code = authenticatorCode();
    emulator.ctx.clock.setOffset(5 * 60_000);
    expect((await logIn({ ...credentials, twoFactorCode: code })).status).toBe(401);
  });

  it('sends a phone code on the asked channel and takes the test-mode code', async () => {
    await withSecondFactor({ authenticatorSecret: SECRET, phoneNumber: '+44 7700 900123' });
    const sent = await logIn({ ...credentials, twoFactorChannel: 'whatsapp' });
    expect(sent.body).toMatchObject({ twoFactorMethod: 'whatsapp', twoFactorSentTo: '+44 ••• 23' });

    const phoneCode = {
      ...credentials,
      twoFactorChannel: 'whatsapp',
      twoFactorCode: PHONE_TEST_CODE,
    };
    expect((await logIn(phoneCode)).body.token).toEqual(expect.any(String));
    // Without the channel the code is the authenticator's, and the phone code is not one.
    expect((await logIn({ ...credentials, twoFactorCode: PHONE_TEST_CODE })).status).toBe(401);
  });

  it('goes straight to the phone when the account has no authenticator', async () => {
    await withSecondFactor({ phoneNumber: '+49 151 2345678', phoneChannel: 'whatsapp' });
    expect((await logIn(credentials)).body).toMatchObject({
      twoFactorMethod: 'whatsapp',
      twoFactorMethods: ['whatsapp'],
      twoFactorSentTo: '+49 ••• 78',
    });
    expect((await logIn({ ...credentials, twoFactorCode: PHONE_TEST_CODE })).body.token).toEqual(
      expect.any(String),
    );
  });
});

describe('account status', () => {
  it('is refused without a known token', async () => {
    expect((await call('GET', '/api/mobile/status')).status).toBe(401);
    expect((await call('GET', '/api/mobile/status', undefined, 'made-up')).status).toBe(401);
  });
});
