import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { PlaceSuggestion } from '../../resonance/readings/records';
import { BirthPlaceField } from './BirthPlaceField';

vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));
const api = vi.hoisted(() => ({ searchPlaces: vi.fn() }));
vi.mock('../../resonance/readings/api', () => api);

const place = (name: string, timeZoneId = 'Europe/Lisbon'): PlaceSuggestion => ({
  name,
  latitude: 38.7,
  longitude: -9.1,
  timeZoneId,
});
const SEVEN = ['Lisbon', 'Lisburn', 'Lismore', 'Lissa', 'Lisala', 'Lisieux', 'Lisichansk'].map(
  (name) => place(name),
);

function Harness() {
  const [text, setText] = useState('');
  const [picked, setPicked] = useState<PlaceSuggestion | null>(null);
  return (
    <>
      <BirthPlaceField
        value={text}
        onChangeText={setText}
        onPick={(chosen) => {
          setPicked(chosen);
          setText(chosen.name);
        }}
        zone={picked?.timeZoneId ?? null}
        locating={false}
      />
      <output data-testid="picked">{picked?.name}</output>
    </>
  );
}

const field = () => screen.getByRole('combobox', { name: 'Town or city of birth' });
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const wait = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
const searched = () => api.searchPlaces.mock.calls.map((call) => call[1]);
const signals = () => api.searchPlaces.mock.calls.map((call) => call[3] as AbortSignal);
const options = () => screen.queryAllByRole('option').map((option) => option.textContent);

beforeEach(async () => {
  api.searchPlaces.mockReset().mockResolvedValue(SEVEN);
  render(
    <I18nProvider deviceTags={['en']}>
      <Harness />
    </I18nProvider>,
  );
  await screen.findByRole('combobox');
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => vi.useRealTimers());

describe('the place search', () => {
  it.each([
    ['one letter', ['L'], 1000, []],
    ['one letter between blanks', ['  L  '], 1000, []],
    ['two letters, before the pause is over', ['Li'], 299, []],
    ['two letters, trimmed, after the pause', [' Li '], 300, ['Li']],
    ['a burst of typing, once for its last text', ['Li', 'Lis', 'Lisb'], 300, ['Lisb']],
  ])('%s', async (_, texts, pause, expected) => {
    for (const text of texts) {
      type(text);
      await wait(100);
    }
    await wait(pause - 100);
    expect(searched()).toEqual(expected);
  });

  it('asks in the interface language and aborts a running search when the text changes', async () => {
    api.searchPlaces.mockReturnValue(new Promise(() => {}));
    type('Li');
    await wait(300);
    expect(api.searchPlaces).toHaveBeenCalledWith('tok', 'Li', 'en', expect.any(AbortSignal));
    expect(screen.getByTestId('spinner')).toBeInTheDocument();
    type('Lis');
    expect(signals()[0]!.aborted).toBe(true);
  });

  it('shows the first five suggestions with their zones', async () => {
    api.searchPlaces.mockResolvedValue([...SEVEN.slice(0, 6), place('Tokyo', 'Asia/Tokyo')]);
    type('Lis');
    await wait(300);
    expect(options()).toEqual(SEVEN.slice(0, 5).map((one) => `${one.name}Europe/Lisbon`));
    expect(field()).toHaveAttribute('aria-expanded', 'true');
  });

  it('stays silent when the search fails', async () => {
    api.searchPlaces.mockRejectedValue(new Error('offline'));
    type('Lis');
    await wait(300);
    expect(options()).toEqual([]);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByTestId('spinner')).toBeNull();
  });

  it('picks by keyboard, does not search the picked name, and searches again after an edit', async () => {
    type('Lis');
    await wait(300);
    fireEvent.keyDown(field(), { key: 'ArrowDown' });
    fireEvent.keyDown(field(), { key: 'ArrowDown' });
    expect(screen.getByRole('option', { selected: true })).toHaveTextContent('Lisburn');
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(screen.getByTestId('picked')).toHaveTextContent('Lisburn');
    expect(field()).toHaveValue('Lisburn');
    expect(options()).toEqual([]);
    expect(screen.getByText('Time zone: Europe/Lisbon')).toBeInTheDocument();
    await wait(1000);
    expect(searched()).toEqual(['Lis']);
    type('Lisbur');
    await wait(300);
    expect(searched()).toEqual(['Lis', 'Lisbur']);
  });

  it('picks with a click', async () => {
    type('Lis');
    await wait(300);
    fireEvent.click(screen.getByRole('option', { name: /Lismore/ }));
    expect(screen.getByTestId('picked')).toHaveTextContent('Lismore');
  });
});
