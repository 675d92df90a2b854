import { beforeEach, describe, expect, it } from 'vitest';
import { useTermsEmulator, type Member } from './terms/fixture.ts';

const { fixture, member, call } = useTermsEmulator();

const HOUR = 60 * 60 * 1000;
const LISBON = { latitude: 38.7223, longitude: -9.1393, timeZoneId: 'Europe/Lisbon' };

let wren: Member;

beforeEach(() => {
  wren = member('Wren');
});

const patch = (body: object, as = wren) => call('PATCH', '/api/mobile/account', as, body);
const status = async (as = wren) => (await call('GET', '/api/mobile/status', as)).body;
const moveClock = (ms: number) => fixture.emulator.ctx.clock.setOffset(ms);

describe('changing birth data checks every field before storing anything', () => {
  const CASES: [string, object, number, string?][] = [
    ['a date', { birthDate: '1990-04-30' }, 204],
    ['an empty date (clears)', { birthDate: '' }, 204],
    ['a date that is not on the calendar', { birthDate: '1990-02-30' }, 400, 'invalid_birth_date'],
    ['a date in another form', { birthDate: '30.04.1990' }, 400, 'invalid_birth_date'],
    ['a date as null', { birthDate: null }, 400, 'invalid_request'],
    [
      'a time and a typed place',
      { birthChart: { birthTimeLocal: '23:59', birthPlace: 'Porto' } },
      204,
    ],
    ['no time, no place', { birthChart: { birthTimeLocal: '', birthPlace: '' } }, 204],
    [
      'hour 24',
      { birthChart: { birthTimeLocal: '24:00', birthPlace: '' } },
      400,
      'invalid_birth_time',
    ],
    ['minute 60', { birthChart: { birthTimeLocal: '07:60' } }, 400, 'invalid_birth_time'],
    ['a one-digit hour', { birthChart: { birthTimeLocal: '7:05' } }, 400, 'invalid_birth_time'],
    ['a place of 200 characters', { birthChart: { birthPlace: 'x'.repeat(200) } }, 204],
    [
      'a place of 201 characters',
      { birthChart: { birthPlace: 'x'.repeat(201) } },
      400,
      'birth_place_too_long',
    ],
    ['a picked place', { birthChart: { birthPlace: 'Lisbon', ...LISBON } }, 204],
    [
      'coordinates without a zone',
      { birthChart: { birthPlace: 'Lisbon', latitude: 38.7, longitude: -9.1 } },
      400,
      'incomplete_birth_place',
    ],
    [
      'a zone without coordinates',
      { birthChart: { birthPlace: 'Lisbon', timeZoneId: 'Europe/Lisbon' } },
      400,
      'incomplete_birth_place',
    ],
    [
      'coordinates without a place',
      { birthChart: { birthPlace: '', ...LISBON } },
      400,
      'incomplete_birth_place',
    ],
    [
      'a zone that does not exist',
      { birthChart: { birthPlace: 'Lisbon', ...LISBON, timeZoneId: 'Europe/Atlantis' } },
      400,
      'invalid_birth_place',
    ],
    [
      'a latitude beyond the pole',
      { birthChart: { birthPlace: 'Lisbon', ...LISBON, latitude: 91 } },
      400,
      'invalid_birth_place',
    ],
    ['a field changed elsewhere', { wantsNewsletter: true }, 400, 'field_not_changeable'],
    [
      'a good date with a bad time',
      { birthDate: '1990-04-30', birthChart: { birthTimeLocal: '25:00' } },
      400,
      'invalid_birth_time',
    ],
  ];

  it.each(CASES)('%s', async (_name, body, expected, code) => {
    const before = await status();
    const { status: got, body: answer } = await patch(body);
    expect(got).toBe(expected);
    if (code) {
      expect(answer.code).toBe(code);
      expect(await status()).toEqual(before);
    }
  });

  it('needs a token', async () => {
    expect((await patch({ birthDate: '1990-04-30' }, { id: '', token: 'nope' })).status).toBe(401);
  });
});

describe('the date of birth', () => {
  it('is stored and cleared', async () => {
    await patch({ birthDate: '1990-04-30' });
    expect((await status()).birthDate).toBe('1990-04-30');
    await patch({ birthDate: '' });
    expect((await status()).birthDate).toBeNull();
  });

  it('changes freely for an hour after entry, then once more, then never', async () => {
    await patch({ birthDate: '1990-04-30' });
    const entered = await status();
    expect(entered.birthDateCorrected).toBe(false);
    expect(Date.parse(entered.birthDateFreeUntil)).toBeGreaterThan(Date.now() + 0.9 * HOUR);

    expect((await patch({ birthDate: '1990-04-03' })).status).toBe(204);
    expect((await status()).birthDateCorrected).toBe(false);

    moveClock(2 * HOUR);
    expect((await patch({ birthDate: '1990-03-04' })).status).toBe(204);
    const corrected = await status();
    expect(corrected).toMatchObject({ birthDate: '1990-03-04', birthDateCorrected: true });
    // The correction itself may be fixed within its own hour.
    expect((await patch({ birthDate: '1991-03-04' })).status).toBe(204);

    moveClock(4 * HOUR);
    // The stored value again is no change at all.
    expect((await patch({ birthDate: '1991-03-04' })).status).toBe(204);
    for (const birthDate of ['1992-01-01', '']) {
      const refused = await patch({ birthDate });
      expect(refused.status).toBe(409);
      expect(refused.body.code).toBe('birth_date_correction_used');
    }
    expect((await status()).birthDate).toBe('1991-03-04');
  });

  it('cleared after its hour counts as the correction', async () => {
    await patch({ birthDate: '1990-04-30' });
    moveClock(2 * HOUR);
    await patch({ birthDate: '' });
    moveClock(4 * HOUR);
    expect((await patch({ birthDate: '1990-04-30' })).status).toBe(409);
  });
});

describe('the place of birth', () => {
  it('typed, is located from the place list 30 s later by the emulator clock', async () => {
    await patch({ birthChart: { birthTimeLocal: ' 06:15 ', birthPlace: ' Lisboa, Portugal ' } });
    const waiting = {
      birthTimeLocal: '06:15',
      birthPlace: 'Lisboa, Portugal',
      placeResolved: false,
      latitude: null,
      longitude: null,
      timeZoneId: null,
    };
    expect((await status()).birthChart).toEqual(waiting);
    moveClock(29_000);
    expect((await status()).birthChart).toEqual(waiting);
    moveClock(30_000);
    expect((await status()).birthChart).toEqual({ ...waiting, placeResolved: true, ...LISBON });
  });

  it('unknown to the place list, is settled without coordinates', async () => {
    await patch({ birthChart: { birthTimeLocal: '', birthPlace: 'Nowhere Special' } });
    moveClock(30_000);
    expect((await status()).birthChart).toMatchObject({ placeResolved: true, timeZoneId: null });
  });

  it('picked, is settled at once with its coordinates; a new typed place waits again', async () => {
    await patch({ birthChart: { birthTimeLocal: '06:15', birthPlace: 'Lisbon', ...LISBON } });
    expect((await status()).birthChart).toMatchObject({ placeResolved: true, ...LISBON });
    await patch({ birthChart: { birthTimeLocal: '06:15', birthPlace: 'Tokyo' } });
    expect((await status()).birthChart).toMatchObject({ placeResolved: false, timeZoneId: null });
  });

  it('sent again as text keeps where it was located, and how long it has waited', async () => {
    await patch({ birthChart: { birthTimeLocal: '06:15', birthPlace: 'Lisbon', ...LISBON } });
    await patch({ birthChart: { birthTimeLocal: '07:15', birthPlace: 'Lisbon' } });
    expect((await status()).birthChart).toMatchObject({ birthTimeLocal: '07:15', ...LISBON });

    await patch({ birthChart: { birthTimeLocal: '06:15', birthPlace: 'Porto' } });
    moveClock(20_000);
    await patch({ birthChart: { birthTimeLocal: '08:15', birthPlace: 'Porto' } });
    moveClock(30_000);
    expect((await status()).birthChart).toMatchObject({
      placeResolved: true,
      timeZoneId: 'Europe/Lisbon',
    });
  });

  it('with the time, empty, leaves no chart', async () => {
    await patch({ birthChart: { birthTimeLocal: '06:15', birthPlace: 'Porto' } });
    await patch({ birthChart: { birthTimeLocal: '', birthPlace: '' } });
    expect((await status()).birthChart).toBeNull();
  });
});

describe('the birth-chart engines are set up exactly when date, time and place are stored', () => {
  async function astrologySetUp() {
    const { body } = await call('GET', '/api/mobile/resonance/settings?scope=Member', wren);
    return body.engines.find((engine: any) => engine.key === 'Astrology').isSetUp;
  }
  const CHART = { birthTimeLocal: '06:15', birthPlace: 'Porto' };
  const CASES: [string, object[], boolean][] = [
    ['nothing', [], false],
    ['date only', [{ birthDate: '1990-04-30' }], false],
    ['time and place only', [{ birthChart: CHART }], false],
    ['all three', [{ birthDate: '1990-04-30', birthChart: CHART }], true],
    ['no time', [{ birthDate: '1990-04-30', birthChart: { ...CHART, birthTimeLocal: '' } }], false],
    ['no place', [{ birthDate: '1990-04-30', birthChart: { ...CHART, birthPlace: '' } }], false],
    ['date cleared', [{ birthDate: '1990-04-30', birthChart: CHART }, { birthDate: '' }], false],
  ];
  it.each(CASES)('%s', async (_name, changes, expected) => {
    for (const change of changes) expect((await patch(change)).status).toBe(204);
    expect(await astrologySetUp()).toBe(expected);
  });
});
