import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fakeService, type Call } from './fakeService';
import { TermSettingsScreen } from './TermSettingsScreen';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

afterEach(() => vi.unstubAllGlobals());

const TERM = '/api/mobile/terms/t1';
const term = (description: string, names = ['Bouldering', 'Boulder']) => ({
  id: 't1',
  description: { text: description },
  names: names.map((name, i) => ({ id: `n${i}`, locale: 'en', name, isPrimary: i === 0 })),
});

function renderSettings(routes: Record<string, (call: Call) => unknown> = {}) {
  const service = fakeService({ [`GET ${TERM}`]: () => term('Climbing low.'), ...routes });
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={['/term/t1/settings?name=Bouldering']}>
        <Routes>
          <Route path="/term/:id/settings" element={<TermSettingsScreen />} />
        </Routes>
      </MemoryRouter>
    </I18nProvider>,
  );
  return service;
}

describe('TermSettingsScreen', () => {
  it.each([
    ['the stored text', 'Climbing low.', false],
    ['the stored text with blanks around it', '  Climbing low.  ', false],
    ['only blanks', '   ', false],
    ['a new text', 'Climbing low, without a rope.', true],
  ])('offers Save for %s (%j)', async (_, text, enabled) => {
    renderSettings();
    const field = await screen.findByRole('textbox', { name: 'Description' });
    fireEvent.change(field, { target: { value: text } });
    expect(screen.getByRole('button', { name: 'Save' })).toHaveProperty('disabled', !enabled);
  });

  it('saves the trimmed description and takes the answer as the stored text', async () => {
    const service = renderSettings({
      [`PUT ${TERM}/description`]: () => term('Climbing low, without a rope.'),
    });
    const field = await screen.findByRole('textbox', { name: 'Description' });
    fireEvent.change(field, { target: { value: ' Climbing low, without a rope. ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(field).toHaveValue('Climbing low, without a rope.'));
    expect(service.sent('PUT', `${TERM}/description`)[0]!.body).toEqual({
      locale: 'en',
      text: 'Climbing low, without a rope.',
    });
    expect(screen.queryByRole('button', { name: 'Undo your changes' })).toBeNull();
  });

  it('renames with the tick, undoes an edit, and deletes a name only once asked', async () => {
    const service = renderSettings({
      [`PUT ${TERM}/names/n1`]: () => term('Climbing low.', ['Bouldering', 'Bouldern']),
      [`DELETE ${TERM}/names/n1`]: () => term('Climbing low.', ['Bouldering']),
    });
    const name = await screen.findByRole('textbox', { name: 'Boulder' });
    const line = name.closest('li')!;
    fireEvent.change(name, { target: { value: 'Boulders' } });
    fireEvent.click(within(line).getByRole('button', { name: 'Undo your changes' }));
    expect(name).toHaveValue('Boulder');
    expect(within(line).queryByRole('button', { name: 'Save this name' })).toBeNull();

    fireEvent.change(name, { target: { value: ' Bouldern ' } });
    fireEvent.click(within(line).getByRole('button', { name: 'Save this name' }));
    expect(await screen.findByRole('textbox', { name: 'Bouldern' })).toHaveValue('Bouldern');
    expect(service.sent('PUT', `${TERM}/names/n1`)[0]!.body).toEqual({ name: 'Bouldern' });
    expect(service.sent('PUT', `${TERM}/names/n1`)[0]!.query.get('locale')).toBe('en');

    const renamed = screen.getByRole('textbox', { name: 'Bouldern' }).closest('li')!;
    fireEvent.click(within(renamed).getByRole('button', { name: 'Delete this name' }));
    expect(service.sent('DELETE', `${TERM}/names/n1`)).toHaveLength(0);
    fireEvent.click(within(renamed).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(screen.queryByRole('textbox', { name: 'Bouldern' })).toBeNull());
  });
});
