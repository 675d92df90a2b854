// The rules of changing birth data: the forms of date and time, the place's length, coordinates
// only with their zone, and the date's one correction.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import type { BirthChart, BirthDate } from './birthStore.ts';

export const BIRTH_PLACE_MAX = 200;
// After a date is entered (or corrected) it may be changed freely for an hour: a typo found at
// once is not a correction.
export const DATE_FREE_WINDOW_MS = 60 * 60 * 1000;

export interface BirthChartBody {
  birthTimeLocal?: string;
  birthPlace?: string;
  latitude?: number | null;
  longitude?: number | null;
  timeZoneId?: string | null;
}

const DATE_FORM = /^(\d{4})-(\d{2})-(\d{2})$/;
const TIME_FORM = /^([01]\d|2[0-3]):[0-5]\d$/;

// "" clears; otherwise a day that exists on the calendar.
export function checkedBirthDate(text: string): string | null {
  if (text === '') return null;
  const parts = DATE_FORM.exec(text);
  const [year, month, day] = (parts ?? []).slice(1).map(Number);
  const date = parts ? new Date(Date.UTC(year!, month! - 1, day!)) : null;
  if (!date || date.getUTCMonth() !== month! - 1 || date.getUTCDate() !== day) {
    throw fail(400, 'invalid_birth_date', 'Use YYYY-MM-DD for the date of birth.');
  }
  return text;
}

// The date as it stands after the change, or 409 once the one correction is spent.
export function changedBirthDate(
  ctx: EmulatorContext,
  stored: BirthDate,
  birthDate: string | null,
): BirthDate {
  if (birthDate === stored.birthDate) return stored;
  const now = ctx.clock.now().getTime();
  const windowOpen = stored.freeUntilUtc !== null && now < Date.parse(stored.freeUntilUtc);
  if (windowOpen) return { ...stored, birthDate };
  if (stored.corrected) {
    throw fail(
      409,
      'birth_date_correction_used',
      'Your date of birth was corrected once already. Please contact support.',
    );
  }
  return {
    birthDate,
    everSet: true,
    corrected: stored.everSet,
    freeUntilUtc: utc(new Date(now + DATE_FREE_WINDOW_MS)),
  };
}

export function checkedBirthChart(body: BirthChartBody): BirthChart {
  const birthTimeLocal = body.birthTimeLocal?.trim() ?? '';
  const birthPlace = body.birthPlace?.trim() ?? '';
  if (birthTimeLocal !== '' && !TIME_FORM.test(birthTimeLocal)) {
    throw fail(400, 'invalid_birth_time', 'Use HH:mm (00:00 to 23:59) for the time of birth.');
  }
  if ([...birthPlace].length > BIRTH_PLACE_MAX) {
    throw fail(
      400,
      'birth_place_too_long',
      `A place of birth has at most ${BIRTH_PLACE_MAX} characters.`,
    );
  }
  const { latitude = null, longitude = null, timeZoneId = null } = body;
  const given = [latitude, longitude, timeZoneId].filter((value) => value !== null).length;
  if (given === 0) {
    return {
      birthTimeLocal,
      birthPlace,
      latitude,
      longitude,
      timeZoneId,
      placeResolved: birthPlace === '',
    };
  }
  if (given < 3 || birthPlace === '') {
    throw fail(
      400,
      'incomplete_birth_place',
      'Coordinates come with their time zone and a place name, all together.',
    );
  }
  if (Math.abs(latitude!) > 90 || Math.abs(longitude!) > 180 || !isTimeZone(timeZoneId!)) {
    throw fail(400, 'invalid_birth_place', 'The coordinates or the time zone are not valid.');
  }
  return { birthTimeLocal, birthPlace, latitude, longitude, timeZoneId, placeResolved: true };
}

function isTimeZone(name: string): boolean {
  try {
    new Intl.DateTimeFormat('en', { timeZone: name });
    return name.includes('/') || name === 'UTC';
  } catch {
    return false;
  }
}
