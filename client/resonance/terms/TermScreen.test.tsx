import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { fakeService, later, Reply, type Call } from './fakeService';
import { TermScreen } from './TermScreen';

vi.mock('../../foundation/session/AuthProvider', () => ({
  useAuth: () => ({ token: 'tok', playerId: 'p-1' }),
}));

afterEach(() => vi.unstubAllGlobals());

const termAnswer = (call: Call) => {
  const id = call.path.split('/').pop()!;
  return {
    id,
    kind: 'Interest',
    names: [{ id: `${id}-en`, locale: 'en', name: `Term ${id}`, isPrimary: true }],
    memberCount: id === 'a' ? 1 : 4,
  };
};

function GoTo({ to }: { to: string }) {
  const navigate = useNavigate();
  return <button onClick={() => void navigate(to)}>go</button>;
}

function renderScreen(report: () => unknown = () => undefined) {
  const service = fakeService({
    'GET /api/mobile/resonance/terms': () => ({ resolved: [] }),
    'GET /api/mobile/terms/a': termAnswer,
    'GET /api/mobile/terms/b': termAnswer,
    'POST /api/mobile/terms/a/report': report,
  });
  render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={['/term/a?name=A&kind=Interest&scopeKind=Circle&scopeId=c-9']}>
        <Routes>
          <Route path="/term/:id" element={<TermScreen />} />
        </Routes>
        <GoTo to="/term/b?name=B&kind=Interest" />
      </MemoryRouter>
    </I18nProvider>,
  );
  return service;
}

describe('TermScreen', () => {
  it('fetches the term of the address again when the address names another term', async () => {
    const service = renderScreen();
    expect(await screen.findByRole('heading', { name: 'Term a' })).toBeInTheDocument();
    expect(screen.getByText('used by 1 member')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'go' }));
    expect(await screen.findByRole('heading', { name: 'Term b' })).toBeInTheDocument();
    expect(screen.getByText('used by 4 members')).toBeInTheDocument();
    expect(service.calls.filter((call) => call.path.startsWith('/api/mobile/terms/'))).toHaveLength(
      2,
    );
  });

  it("reads a circle scope in the address as the member's own list", async () => {
    const service = renderScreen();
    await screen.findByRole('heading', { name: 'Term a' });
    const load = service.sent('GET', '/api/mobile/resonance/terms')[0]!;
    expect([load.query.get('scopeKind'), load.query.get('scopeId')]).toEqual(['Member', 'p-1']);
  });

  it('sends a report with a reason and the trimmed details, then thanks', async () => {
    const sending = later();
    const service = renderScreen(() => sending.promise);
    fireEvent.click(await screen.findByRole('button', { name: 'Report this term' }));
    const send = screen.getByRole('button', { name: 'Send report' });
    expect(send).toBeDisabled();
    fireEvent.click(screen.getByRole('radio', { name: 'Hate speech' }));
    fireEvent.change(
      screen.getByRole('textbox', { name: 'Anything else we should know (optional)' }),
      {
        target: { value: '  slurs in two names  ' },
      },
    );
    fireEvent.click(send);
    expect(screen.getByRole('button', { name: 'Send report' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Add a parent' })).toBeDisabled();
    await waitFor(() => expect(service.sent('POST', '/api/mobile/terms/a/report')).toHaveLength(1));
    expect(service.sent('POST', '/api/mobile/terms/a/report')[0]!.body).toEqual({
      reason: 'HateSpeech',
      details: 'slurs in two names',
      locale: 'en',
    });
    sending.resolve(undefined);
    expect(await screen.findByText('Thank you. It will be reviewed.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Send report' })).toBeNull();
  });

  it('keeps the report open with its error when sending fails', async () => {
    renderScreen(() => new Reply(429, { error: 'Too many reports today.' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Report this term' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Something else' }));
    fireEvent.click(screen.getByRole('button', { name: 'Send report' }));
    const form = screen.getByRole('group', { name: 'What is wrong with it?' }).parentElement!;
    expect(await within(form).findByRole('alert')).toHaveTextContent('Too many reports today.');
    expect(screen.getByRole('button', { name: 'Send report' })).toBeEnabled();
  });
});
