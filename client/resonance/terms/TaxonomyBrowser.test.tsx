import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fakeService, Reply } from './fakeService';
import { TaxonomyBrowser } from './TaxonomyBrowser';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

const ROOTS = '/api/mobile/terms/roots';
const OPTIMIZE = '/api/mobile/terms/optimize';

afterEach(() => vi.unstubAllGlobals());

async function renderBrowser(optimize: () => unknown) {
  const service = fakeService({
    [`GET /api/mobile/resonance/terms`]: () => ({ resolved: [{ termId: 'dance' }] }),
    [`GET ${ROOTS}`]: () => [
      { id: 'dance', name: 'Tanz', englishName: 'Dance', memberCount: 3, childCount: 2 },
      { id: 'food', name: 'Food' },
    ],
    [`POST ${OPTIMIZE}`]: optimize,
  });
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <TaxonomyBrowser scope={{ scopeKind: 'Member', scopeId: 'p-1' }} kind="Skill" />
      </MemoryRouter>
    </I18nProvider>,
  );
  await screen.findByText('Tanz');
  return service;
}

describe('TaxonomyBrowser', () => {
  it('shows the roots with their facts, and add or remove by whether each is listed', async () => {
    await renderBrowser(() => ({}));
    expect(screen.getByText('Tanz').closest('li')).toHaveTextContent('Tanz (3)Dance · 2 below');
    expect(screen.getByRole('button', { name: 'Take Tanz off your list' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'Put Food on your list' })).toBeEnabled();
    expect(screen.getByText(/Optimize asks for a review/)).toBeInTheDocument();
  });

  it.each([
    [
      { failed: true, called: true },
      'The review did not go through this time. Nothing changed; try again later.',
    ],
    [
      { called: true, reviewed: 12, parentsCreated: 2, linksAdded: 5, namesAdded: 7 },
      '12 reviewed, 2 groupings added, 5 connections drawn, 7 names added.',
    ],
    [{ called: false, failed: false }, 'Nothing new to review.'],
  ])('after a run %j reads "%s" and loads the roots again', async (result, caption) => {
    const service = await renderBrowser(() => result);
    fireEvent.click(screen.getByRole('button', { name: 'Optimize' }));
    expect(await screen.findByText(caption)).toBeInTheDocument();
    expect(service.sent('POST', OPTIMIZE)[0]!.body).toEqual({ kind: 'Skill' });
    await waitFor(() => expect(service.sent('GET', ROOTS)).toHaveLength(2));
  });

  it('shows the error line of a failed run and keeps the roots', async () => {
    const service = await renderBrowser(() => new Reply(503, { error: 'Review is down.' }));
    fireEvent.click(screen.getByRole('button', { name: 'Optimize' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Review is down.');
    expect(service.sent('GET', ROOTS)).toHaveLength(1);
  });
});
