import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { I18nProvider } from '../i18n/I18nProvider';
import { BackButton, CanGoBackContext } from './BackButton';

function Where() {
  return <p>at {useLocation().pathname}</p>;
}

function renderAt(entries: string[], canGoBack: boolean) {
  const router = createMemoryRouter(
    [
      { path: '/settings', element: <BackButton fallbackHref="/account" /> },
      { path: '*', element: <Where /> },
    ],
    { initialEntries: entries },
  );
  render(
    <I18nProvider>
      <CanGoBackContext.Provider value={() => canGoBack}>
        <RouterProvider router={router} />
      </CanGoBackContext.Provider>
    </I18nProvider>,
  );
}

describe('BackButton', () => {
  it.each([
    ['goes back in history', ['/circles', '/settings'], true, 'at /circles'],
    ['goes to its fallback without history', ['/settings'], false, 'at /account'],
  ])('%s', async (_case, entries, canGoBack, shown) => {
    renderAt(entries, canGoBack);
    await userEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(await screen.findByText(shown)).toBeInTheDocument();
  });
});
