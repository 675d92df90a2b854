import { act, fireEvent, render, screen } from '@testing-library/react';
import { I18nProvider } from '../i18n/I18nProvider';
import { SuspendedDialog } from './SuspendedDialog';
import { clearStanding, noteRefusal, useAccountStanding, type Ban } from './standing';

vi.mock('../session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));

const BAN: Ban = {
  id: 'ban-7',
  reason: 'SpamOrScam',
  reasonText: 'Sold fake tickets.',
  bannedUtc: '2027-01-02T10:00:00',
  endsUtc: '2027-03-14T09:30:00',
  permanent: false,
  appealable: true,
};

function answer(status: number, body: unknown) {
  return new Response(JSON.stringify(body), {
    status,
    headers: { 'Content-Type': 'application/json' },
  });
}

function ShownBan() {
  const standing = useAccountStanding();
  return standing?.kind === 'suspended' ? (
    <SuspendedDialog ban={standing.ban} supportEmail={null} />
  ) : null;
}

let fetchMock: ReturnType<typeof vi.fn>;
beforeEach(() => {
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  noteRefusal(403, 'account_suspended', { ban: BAN }, 'tok');
});
afterEach(() => {
  vi.unstubAllGlobals();
  clearStanding();
});

function renderDialog() {
  render(
    <I18nProvider deviceTags={['en']}>
      <ShownBan />
    </I18nProvider>,
  );
}

describe('SuspendedDialog', () => {
  it('explains a temporary suspension with its reason, end and the way to appeal', () => {
    renderDialog();
    expect(screen.getByText('Reason: Spam or a scam')).toBeInTheDocument();
    expect(screen.getByText('Sold fake tickets.')).toBeInTheDocument();
    expect(
      screen.getByText(/^The suspension ends on March 14, 2027 .*you can write an appeal below\.$/),
    ).toBeInTheDocument();
  });

  it('shows an appeal whose date cannot be read as it came', () => {
    noteRefusal(
      403,
      'account_suspended',
      { ban: { ...BAN, appeal: { filedUtc: 'yesterday', text: 'Not me.' } } },
      'tok',
    );
    renderDialog();
    expect(screen.getByText('Your appeal, sent yesterday')).toBeInTheDocument();
  });

  it('sends a trimmed appeal, shows the filed appeal and withdraws it', async () => {
    renderDialog();
    const send = screen.getByRole('button', { name: 'Send appeal' });
    fireEvent.change(screen.getByLabelText('Your appeal'), { target: { value: '   ' } });
    expect(send).toBeDisabled();
    fireEvent.change(screen.getByLabelText('Your appeal'), { target: { value: '  Not me.  ' } });
    const appeal = { filedUtc: '2027-01-03T08:00:00Z', text: 'Not me.' };
    fetchMock.mockResolvedValueOnce(answer(200, { ...BAN, appeal }));
    await act(async () => fireEvent.click(send));
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(url).toMatch(/\/api\/mobile\/standing\/appeal$/);
    expect(JSON.parse(init.body)).toEqual({ banId: 'ban-7', text: 'Not me.', locale: 'en' });
    expect(screen.getByText(/^Your appeal, sent/)).toBeInTheDocument();

    fetchMock.mockResolvedValueOnce(answer(200, BAN));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Withdraw appeal' })));
    expect(fetchMock.mock.calls[1]![1].method).toBe('DELETE');
    expect(fetchMock.mock.calls[1]![0]).toMatch(/\/standing\/appeal\/ban-7$/);
    expect(screen.getByLabelText('Your appeal')).toHaveValue('');
  });

  it('shows an appeal failure under the appeal and keeps the text', async () => {
    renderDialog();
    fireEvent.change(screen.getByLabelText('Your appeal'), { target: { value: 'Please' } });
    fetchMock.mockResolvedValueOnce(
      answer(409, { error: 'Already appealed.', code: 'appeal_exists' }),
    );
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Send appeal' })));
    expect(screen.getByText('Already appealed. (appeal_exists)')).toBeInTheDocument();
    expect(screen.getByLabelText('Your appeal')).toHaveValue('Please');
  });

  it.each([
    [
      'a refusal that it is still suspended shows nothing',
      403,
      { error: 'Suspended.', code: 'account_suspended', ban: BAN },
      null,
    ],
    [
      'another failure shows its line',
      500,
      { error: 'Down for a moment.', code: 'internal' },
      'Down for a moment. (internal)',
    ],
  ])('Check again: %s', async (_name, status, body, line) => {
    renderDialog();
    fetchMock.mockResolvedValueOnce(answer(status, body));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Check again' })));
    expect(fetchMock.mock.calls[0]![0]).toMatch(/\/api\/mobile\/status$/);
    if (line) expect(screen.getByText(line)).toBeInTheDocument();
    else expect(screen.queryByText(/Suspended\./)).toBeNull();
  });
});
