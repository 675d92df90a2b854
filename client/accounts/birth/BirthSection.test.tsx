import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { AccountStatus } from '../../foundation/session/accountStatus';
import { BirthSection } from './BirthSection';

vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));
const places = vi.hoisted(() => ({ searchPlaces: vi.fn() }));
vi.mock('../../resonance/readings/api', () => places);
const cache = vi.hoisted(() => ({ clearReadingCache: vi.fn() }));
vi.mock('../../resonance/readings/readingCache', () => cache);

const LISBON = { name: 'Lisbon', latitude: 38.72, longitude: -9.14, timeZoneId: 'Europe/Lisbon' };
const DAY_MS = 24 * 60 * 60 * 1000;
const inOneDay = () => new Date(Date.now() + DAY_MS).toISOString();
const oneDayAgo = () => new Date(Date.now() - DAY_MS).toISOString();

const status = (fields: Partial<AccountStatus> = {}) =>
  ({
    birthDate: null,
    birthDateCorrected: false,
    birthDateFreeUntil: null,
    birthChart: null,
    ...fields,
  }) as AccountStatus;

let answer: { status: number; body?: unknown };
let sent: { method: string; path: string; body: unknown }[];
const refreshStatus = vi.fn(async () => {});

beforeEach(() => {
  vi.clearAllMocks();
  places.searchPlaces.mockResolvedValue([LISBON]);
  answer = { status: 204 };
  sent = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      sent.push({
        method: init.method ?? 'GET',
        path: new URL(url).pathname,
        body: JSON.parse(init.body as string),
      });
      const body = answer.body === undefined ? null : JSON.stringify(answer.body);
      return new Response(body, { status: answer.status });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

async function open(stored: AccountStatus) {
  render(
    <I18nProvider deviceTags={['en']}>
      <BirthSection status={stored} refreshStatus={refreshStatus} offline={false} />
    </I18nProvider>,
  );
  await screen.findAllByRole('button');
}

const button = (name: string) => screen.getByRole('button', { name });
const dateInput = () => screen.getByLabelText('Date of birth');
const placeInput = () => screen.getByRole('combobox', { name: 'Town or city of birth' });

async function fillChart(time: string, typed: string) {
  fireEvent.click(button('Birth charts?'));
  fireEvent.change(screen.getByLabelText('Time of birth'), { target: { value: time } });
  fireEvent.change(placeInput(), { target: { value: typed } });
}

async function pickLisbon() {
  await fillChart('07:45', 'Lis');
  fireEvent.click(await screen.findByRole('option', { name: /Lisbon/ }));
}

describe('the date of birth', () => {
  it('saves a first date, then clears the kept readings and reloads the status', async () => {
    await open(status());
    fireEvent.change(dateInput(), { target: { value: '1990-05-17' } });
    fireEvent.click(button('Save'));
    await waitFor(() => expect(refreshStatus).toHaveBeenCalled());
    expect(sent).toEqual([
      { method: 'PATCH', path: '/api/mobile/account', body: { birthDate: '1990-05-17' } },
    ]);
    expect(cache.clearReadingCache).toHaveBeenCalled();
  });

  it('offers no save for the date already stored', async () => {
    await open(status({ birthDate: '1990-05-17', birthDateFreeUntil: inOneDay() }));
    fireEvent.click(button('Change'));
    expect(button('Save')).toBeDisabled();
  });

  it.each([
    ['never corrected', false, null, 'notice'],
    ['never corrected, still in its free day', false, inOneDay, 'editor'],
    ['corrected, still in its free day', true, inOneDay, 'editor'],
    ['corrected, free day over', true, oneDayAgo, 'spent'],
  ] as const)('on "Change" when %s: %s', async (_, corrected, freeUntil, shown) => {
    await open(
      status({
        birthDate: '1990-05-17',
        birthDateCorrected: corrected,
        birthDateFreeUntil: freeUntil ? freeUntil() : null,
        birthChart: {
          birthTimeLocal: '07:45',
          birthPlace: 'Lisbon',
          placeResolved: true,
          timeZoneId: null,
        },
      }),
    );
    expect(screen.getByText('May 17, 1990 · 07:45 · Lisbon')).toBeInTheDocument();
    fireEvent.click(button('Change'));
    const notice = screen.queryByText(/you can only do it once/);
    const spent = screen.queryByText(/already corrected it once/);
    expect([!!notice, !!spent]).toEqual([shown === 'notice', shown === 'spent']);
    if (shown === 'spent') expect(screen.queryByLabelText('Date of birth')).toBeNull();
    else expect(dateInput()).toHaveValue('1990-05-17');
  });

  it('keeps the typed date and shows the service sentence when the save fails', async () => {
    answer = {
      status: 409,
      body: { error: 'Corrected once already.', code: 'birth_date_correction_used' },
    };
    await open(status({ birthDate: '1990-05-17', birthDateFreeUntil: inOneDay() }));
    fireEvent.click(button('Change'));
    fireEvent.change(dateInput(), { target: { value: '1990-05-18' } });
    fireEvent.click(button('Save'));
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Corrected once already. (birth_date_correction_used)',
    );
    expect(dateInput()).toHaveValue('1990-05-18');
    expect(refreshStatus).not.toHaveBeenCalled();
  });
});

describe('the time and place of birth', () => {
  it.each([
    [
      'a picked place goes with its coordinates and zone',
      null,
      { birthPlace: 'Lisbon', latitude: 38.72, longitude: -9.14, timeZoneId: 'Europe/Lisbon' },
    ],
    ['an edit after the pick drops them', 'Lisbon, Portugal ', { birthPlace: 'Lisbon, Portugal' }],
  ])('%s', async (_, edit, place) => {
    await open(status({ birthDate: '1990-05-17' }));
    await pickLisbon();
    expect(screen.getByText('Time zone: Europe/Lisbon')).toBeInTheDocument();
    if (edit) fireEvent.change(placeInput(), { target: { value: edit } });
    fireEvent.click(button('Save'));
    await waitFor(() => expect(refreshStatus).toHaveBeenCalled());
    expect(sent.map((call) => call.body)).toEqual([
      { birthChart: { birthTimeLocal: '07:45', ...place } },
    ]);
    expect(cache.clearReadingCache).toHaveBeenCalled();
  });

  it('keeps what was typed and shows the translated failure when the save fails', async () => {
    answer = { status: 500 };
    await open(status({ birthDate: '1990-05-17' }));
    await pickLisbon();
    fireEvent.click(button('Save'));
    expect(await screen.findByRole('alert')).not.toBeEmptyDOMElement();
    expect(screen.getByRole('alert').textContent).not.toMatch(/errors\./);
    expect(screen.getByLabelText('Time of birth')).toHaveValue('07:45');
    expect(placeInput()).toHaveValue('Lisbon');
    expect(screen.getByText('Time zone: Europe/Lisbon')).toBeInTheDocument();
  });

  it('"Actually, no!" closes without a call and forgets what was typed', async () => {
    await open(status({ birthDate: '1990-05-17' }));
    await fillChart('07:45', 'Porto');
    fireEvent.click(button('Actually, no!'));
    fireEvent.click(button('Birth charts?'));
    expect(placeInput()).toHaveValue('');
    expect(sent).toEqual([]);
  });

  it('offers no editor once a time or place is stored, and says while the place is located', async () => {
    await open(
      status({
        birthDate: '1990-05-17',
        birthChart: {
          birthTimeLocal: '',
          birthPlace: 'Porto',
          placeResolved: false,
          timeZoneId: null,
        },
      }),
    );
    expect(screen.getByText('Locating the place...')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Birth charts?' })).toBeNull();
  });
});
