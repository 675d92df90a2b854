import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { ReadingView } from './ReadingView';
import { normalizeReading, type Reading } from './records';
import { englishTexts } from './testing';

function Address() {
  return <output data-testid="address">{useLocation().pathname}</output>;
}

interface Shown {
  reading?: Reading | null;
  loading?: boolean;
  error?: string | null;
  notFound?: boolean;
}

const onRetry = vi.fn();

function show({ reading = null, loading = false, error = null, notFound = false }: Shown) {
  return render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <Routes>
          <Route
            path="*"
            element={
              <main>
                <ReadingView
                  engineKey="Astrology"
                  reading={reading}
                  loading={loading}
                  error={error}
                  notFound={notFound}
                  onRetry={onRetry}
                  texts={englishTexts}
                />
              </main>
            }
          />
        </Routes>
        <Address />
      </MemoryRouter>
    </I18nProvider>,
  );
}

const reading = (raw: object) => normalizeReading(raw);
const natalSun = {
  kind: 'natalSun',
  args: { sign: 'sign:leo', house: 'house:10' },
};
const ready = reading({ layers: [{ kind: 'general', items: [natalSun] }] });

const shownText = () => screen.getByRole('main').textContent;

describe('ReadingView', () => {
  it.each<[string, Shown, string]>([
    [
      'an error, over a reading shown before',
      { error: 'No connection.', reading: ready },
      'No connection.Try again',
    ],
    ['no reading for the engine', { notFound: true, loading: true }, ''],
    ['nothing yet and nothing loading', {}, ''],
    [
      'a birthplace still being located',
      { reading: reading({ state: 'resolving' }), loading: true },
      'Your birthplace is still being located. Look again in a little while.',
    ],
    [
      'a reading that needs the time of birth',
      { reading: reading({ state: 'unavailable' }) },
      'A reading needs your time of birth.Add your birth time and place in your account',
    ],
    [
      'layers of kinds that are never shown',
      { reading: reading({ layers: [{ kind: 'year', items: [natalSun] }] }) },
      'Nothing to say today.',
    ],
    [
      'a ready reading, kept while it loads again',
      { reading: ready, loading: true },
      'Your chartSun in Leo, 10th house.Your Sun is in Leo.',
    ],
  ])('%s', (_, shown, text) => {
    show(shown);
    expect(shownText()).toBe(text);
  });

  it('shows three bars, announced as busy, until the first reading arrives', () => {
    show({ loading: true });
    const skeleton = screen.getByRole('status', { name: 'Loading the reading' });
    expect(skeleton).toHaveAttribute('aria-busy', 'true');
    const widths = [...skeleton.children].map((bar) =>
      parseFloat((bar as HTMLElement).style.width),
    );
    expect(widths).toHaveLength(3);
    expect(widths).toEqual([...widths].sort((a, b) => b - a));
  });

  it('reloads from "Try again"', () => {
    show({ error: 'No connection.' });
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(onRetry).toHaveBeenCalledOnce();
  });

  it('opens the account from the line of a reading that needs the time of birth', () => {
    show({ reading: reading({ state: 'unavailable' }) });
    fireEvent.click(
      screen.getByRole('button', { name: 'Add your birth time and place in your account' }),
    );
    expect(screen.getByTestId('address')).toHaveTextContent('/account');
  });

  it('heads every layer, its focus groups and its general items', () => {
    const items = [
      { kind: 'own' },
      { kind: 'kin', focus: 'family' },
      { kind: 'mates', focus: 'friendship' },
      { kind: 'job', focus: 'work' },
      { kind: 'spark', focus: 'chemistry' },
      { kind: 'sky', individual: false },
    ];
    const kinds = ['general', 'dates', 'month', 'week', 'today'];
    show({ reading: reading({ layers: kinds.map((kind) => ({ kind, items })) }) });
    const headings = (level: number) =>
      screen.getAllByRole('heading', { level }).map((heading) => heading.textContent);
    expect(headings(2)).toEqual(['Today', 'This week', 'This month', 'Coming up', 'Your chart']);
    const focus = ['Family', 'Friendship', 'Work', 'Chemistry'];
    expect(headings(3)).toEqual([
      ...[...focus, 'The sky today'],
      ...[...focus, "This week's sky"],
      ...[...focus, "This month's sky"],
      ...[...focus, 'In the sky'],
      ...[...focus, 'For everyone'],
    ]);
  });

  it('leads with the day only in the layer of dates', () => {
    const dated = {
      kind: 'ingress',
      date: '2024-03-05',
      args: { planet: 'planet:sun', sign: 'sign:leo' },
    };
    show({
      reading: reading({
        layers: [
          { kind: 'today', items: [dated] },
          { kind: 'dates', items: [{ ...dated, individual: false }] },
        ],
      }),
    });
    expect(screen.getAllByText('Sun enters Leo.')).toHaveLength(2);
    expect(screen.getAllByText('Mar 5, 2024')).toHaveLength(1);
    expect(shownText()).toContain('In the skyMar 5, 2024Sun enters Leo.');
  });
});
