import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fakeService, later, Reply } from './fakeService';
import { TermEditor } from './TermEditor';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

const LIST = '/api/mobile/resonance/terms';

// Music, with Techno under it and Minimal under Techno; Baking on its own.
const LISTED = {
  resolved: [
    { termId: 'music', name: 'Music', weight: 2 },
    { termId: 'techno', name: 'Techno', ancestors: ['music'] },
    { termId: 'minimal', name: 'Minimal', ancestors: ['music', 'techno'] },
    { termId: 'baking', name: 'Baking', weight: 1 },
  ],
};

afterEach(() => vi.unstubAllGlobals());

async function renderList(save: () => unknown = () => LISTED) {
  const service = fakeService({ [`GET ${LIST}`]: () => LISTED, [`PUT ${LIST}`]: save });
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <TermEditor scope={{ scopeKind: 'Member', scopeId: 'p-1' }} kind="Interest" />
      </MemoryRouter>
    </I18nProvider>,
  );
  await screen.findByText('Music');
  return service;
}

const row = (name: string) => screen.getByText(name).closest('li')!;
const removeButton = (name: string) =>
  within(row(name)).getByRole('button', { name: `Take ${name} off your list` });

describe('OwnTermLevel', () => {
  it('shows the top level only, with a way into what is under a term', async () => {
    await renderList();
    expect(screen.queryByText('Techno')).toBeNull();
    expect(
      within(row('Music')).getByRole('button', { name: 'Show what is under Music' }),
    ).toBeEnabled();
    expect(within(row('Baking')).queryByRole('button', { name: /Show what is under/ })).toBeNull();
  });

  it.each([
    ['Only this one', ['music']],
    ['All of them', ['music', 'techno', 'minimal']],
  ])(
    'asks before removing a term with terms under it: "%s" is one write',
    async (answer, removed) => {
      const service = await renderList();
      fireEvent.click(removeButton('Music'));
      const question = screen.getByRole('group', { name: 'Also remove everything under "Music"?' });
      expect(service.sent('PUT', LIST)).toHaveLength(0);
      fireEvent.click(within(question).getByRole('button', { name: answer }));
      await waitFor(() => expect(service.sent('PUT', LIST)).toHaveLength(1));
      expect(service.sent('PUT', LIST)[0]!.body).toMatchObject({
        entries: removed.map((termId) => ({ termId, mode: 'Remove' })),
      });
    },
  );

  it('removes at once a term with nothing under it, and nothing when the question is cancelled', async () => {
    const service = await renderList();
    fireEvent.click(removeButton('Music'));
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.queryByRole('group', { name: /Also remove/ })).toBeNull();
    fireEvent.click(removeButton('Baking'));
    await waitFor(() => expect(service.sent('PUT', LIST)).toHaveLength(1));
    expect(service.sent('PUT', LIST)[0]!.body).toMatchObject({
      entries: [{ termId: 'baking', mode: 'Remove' }],
    });
  });

  it('disables only the row whose write runs, and shows its failure on that row', async () => {
    const save = later();
    await renderList(() => save.promise);
    const dots = (name: string) => within(row(name)).getAllByRole('button', { name: /of 5$/ });
    expect(
      dots('Music')
        .slice(0, 2)
        .map((dot) => dot.getAttribute('aria-pressed')),
    ).toEqual(['false', 'true']);
    fireEvent.click(dots('Music')[3]!);
    expect(within(row('Music')).queryByRole('button', { name: /off your list/ })).toBeNull();
    expect(dots('Music').every((dot) => (dot as HTMLButtonElement).disabled)).toBe(true);
    expect(dots('Baking').some((dot) => (dot as HTMLButtonElement).disabled)).toBe(false);
    save.resolve(new Reply(409, { error: 'Not now.' }));
    expect(await within(row('Music')).findByRole('alert')).toHaveTextContent('Not now.');
    expect(within(row('Baking')).queryByRole('alert')).toBeNull();
  });
});
