import { render, screen, waitFor } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { MemoryRouter } from 'react-router';
import { CircleTermChips, CircleTermsSection } from './CircleTerms';
import { fakeService, Reply } from './fakeService';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

afterEach(() => vi.unstubAllGlobals());

const entries = (...names: string[]) => ({
  resolved: names.map((name) => ({ termId: name.toLowerCase(), name })),
});
const failed = new Reply(500);

describe('CircleTermChips', () => {
  it.each([
    [
      'interests first, a term in both once',
      entries('Yoga', 'Dance'),
      entries('Dance', 'Cooking'),
      ['Yoga', 'Dance', 'Cooking'],
    ],
    ['a failed list counts as empty', entries('Yoga'), failed, ['Yoga']],
    ['the other list failing too', failed, entries('Cooking'), ['Cooking']],
  ])('shows %s', async (_, interests, skills, chips) => {
    const service = fakeService({
      'GET /api/mobile/resonance/terms': (call) =>
        call.query.get('kind') === 'Skill' ? skills : interests,
    });
    render(
      <I18nProvider deviceTags={['en']}>
        <CircleTermChips circleId="c-1" />
      </I18nProvider>,
    );
    await waitFor(() => expect(screen.queryAllByRole('listitem')).toHaveLength(chips.length));
    expect(screen.getAllByRole('listitem').map((chip) => chip.textContent)).toEqual(chips);
    expect(service.calls.map((call) => call.query.get('scopeKind'))).toEqual(['Circle', 'Circle']);
  });
});

describe('CircleTermsSection', () => {
  it("edits the circle's own interests, then its skills", async () => {
    const service = fakeService({
      'GET /api/mobile/resonance/terms': (call) =>
        call.query.get('kind') === 'Skill' ? entries('Cooking') : entries('Yoga'),
    });
    render(
      <I18nProvider deviceTags={['en']}>
        <MemoryRouter>
          <CircleTermsSection circleId="c-1" />
        </MemoryRouter>
      </I18nProvider>,
    );
    expect(screen.getByRole('heading', { name: 'What this circle is about' })).toBeInTheDocument();
    expect(
      screen.getAllByRole('textbox').map((field) => field.getAttribute('placeholder')),
    ).toEqual(['Search or create interests', 'Search or create skills']);
    expect(await screen.findByText('Yoga')).toBeInTheDocument();
    expect(await screen.findByText('Cooking')).toBeInTheDocument();
    expect(
      service.calls.map((call) => [call.query.get('scopeKind'), call.query.get('scopeId')]),
    ).toEqual([
      ['Circle', 'c-1'],
      ['Circle', 'c-1'],
    ]);
  });
});
