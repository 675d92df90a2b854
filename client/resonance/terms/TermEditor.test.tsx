import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fakeService, later } from './fakeService';
import type { TermKind } from './records';
import { TermEditor } from './TermEditor';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

const SEARCH = '/api/mobile/terms/search';
const TERMS = '/api/mobile/terms';
const LIST = '/api/mobile/resonance/terms';

afterEach(() => vi.unstubAllGlobals());

function renderEditor(kind: TermKind = 'Interest') {
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter>
        <TermEditor scope={{ scopeKind: 'Member', scopeId: 'p-1' }} kind={kind} />
      </MemoryRouter>
    </I18nProvider>,
  );
}

const field = () => screen.getByRole('textbox', { name: 'Search or create interests' });
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const enter = () => fireEvent.submit(field().closest('form')!);
const createOption = (name: string) => screen.queryByRole('button', { name: `Create "${name}"` });

describe('TermEditor creating a term', () => {
  it('creates only once the search has answered, and only once while a creation runs', async () => {
    const search = later();
    const creation = later();
    const service = fakeService({
      [`GET ${LIST}`]: () => ({ resolved: [] }),
      [`GET ${SEARCH}`]: () => search.promise,
      [`POST ${TERMS}`]: () => creation.promise,
      [`PUT ${LIST}`]: () => ({ resolved: [{ termId: 'kite', name: 'Kite surfing' }] }),
    });
    renderEditor();
    type('Kite surfing');
    enter();
    await waitFor(() => expect(service.sent('GET', SEARCH)).toHaveLength(1));
    enter();
    search.resolve([]);
    expect(await screen.findByText('Nothing fits yet.')).toBeInTheDocument();
    enter();
    enter();
    await waitFor(() => expect(service.sent('POST', TERMS)).toHaveLength(1));
    fireEvent.click(createOption('Kite surfing')!);
    expect(service.sent('POST', TERMS)[0]!.body).toEqual({
      kind: 'Interest',
      name: 'Kite surfing',
      locale: 'en',
    });
    creation.resolve({ id: 'kite', kind: 'Interest' });
    await waitFor(() => expect(service.sent('PUT', LIST)).toHaveLength(1));
    expect(service.sent('PUT', LIST)[0]!.body).toMatchObject({
      entries: [{ termId: 'kite', mode: 'Add', weight: 1 }],
    });
    await waitFor(() => expect(field()).toHaveValue(''));
    expect(service.sent('POST', TERMS)).toHaveLength(1);
  });

  it.each([
    ['its name', [{ id: 'b', name: 'bouldering', englishName: 'Bouldering' }]],
    ['its English name', [{ id: 'b', name: 'Bouldern', englishName: 'Bouldering' }]],
  ])('offers no create when a suggestion has the query as %s in another case', async (_, found) => {
    const service = fakeService({
      [`GET ${LIST}`]: () => ({ resolved: [] }),
      [`GET ${SEARCH}`]: () => found,
    });
    renderEditor();
    type('BOULDERING');
    expect(await screen.findByRole('button', { name: /bouldern|bouldering/i })).toBeEnabled();
    enter();
    expect(createOption('BOULDERING')).toBeNull();
    expect(service.sent('POST', TERMS)).toHaveLength(0);
  });

  it('offers only suggestions not yet listed, and adds a picked one', async () => {
    const service = fakeService({
      [`GET ${LIST}`]: () => ({ resolved: [{ termId: 'a', name: 'Acroyoga' }] }),
      [`GET ${SEARCH}`]: () => [
        { id: 'a', name: 'Acroyoga' },
        { id: 'ac', name: 'Acrobatics', memberCount: 4 },
      ],
      [`PUT ${LIST}`]: () => ({ resolved: [{ termId: 'a' }, { termId: 'ac' }] }),
    });
    renderEditor();
    type('acro');
    const acrobatics = await screen.findByRole('button', { name: 'Acrobatics (4)' });
    expect(screen.queryByRole('button', { name: 'Acroyoga' })).toBeNull();
    fireEvent.click(acrobatics);
    await waitFor(() => expect(field()).toHaveValue(''));
    expect(service.sent('PUT', LIST)[0]!.body).toMatchObject({
      entries: [{ termId: 'ac', mode: 'Add', weight: 1 }],
    });
  });
});
