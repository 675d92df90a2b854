import { fireEvent, getDefaultNormalizer, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { APP_VERSION } from '../buildInfo';
import { I18nProvider } from '../i18n/I18nProvider';
import { routesFrom } from '../navigation/appRoutes';
import { ScreenErrorBoundary } from './ScreenErrorBoundary';

let shouldThrow = false;
let mounts = 0;

function Fragile() {
  const [mountNumber] = useState(() => ++mounts);
  if (shouldThrow) throw new Error('the list broke');
  return <p>screen mount {mountNumber}</p>;
}

beforeEach(() => {
  shouldThrow = false;
  mounts = 0;
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

describe('ScreenErrorBoundary', () => {
  it('shows the version, the address and the error, and Open Connect mounts a fresh home', () => {
    window.history.replaceState(null, '', '/circle/42');
    const { rerender } = render(
      <I18nProvider>
        <ScreenErrorBoundary>
          <Fragile />
        </ScreenErrorBoundary>
      </I18nProvider>,
    );
    expect(screen.getByText('screen mount 1')).toBeInTheDocument();

    shouldThrow = true;
    rerender(
      <I18nProvider>
        <ScreenErrorBoundary>
          <Fragile key="again" />
        </ScreenErrorBoundary>
      </I18nProvider>,
    );
    expect(screen.getByText('This screen ran into a problem and stopped.')).toBeInTheDocument();
    expect(
      screen.getByText(`${APP_VERSION}  /circle/42`, {
        normalizer: getDefaultNormalizer({ collapseWhitespace: false }),
      }),
    ).toBeInTheDocument();
    expect(screen.getByText('the list broke')).toBeInTheDocument();
    expect(console.error).toHaveBeenCalledWith(
      '[ScreenErrorBoundary]',
      expect.any(Error),
      expect.any(String),
    );

    shouldThrow = false;
    fireEvent.click(screen.getByRole('button', { name: 'Open Connect' }));
    expect(window.location.pathname).toBe('/');
    expect(screen.getByText(/screen mount \d/).textContent).not.toBe('screen mount 1');
  });

  it('falls back to the bare screen when the fallback itself cannot draw', () => {
    shouldThrow = true;
    render(
      <ScreenErrorBoundary>
        <Fragile />
      </ScreenErrorBoundary>,
    );
    expect(screen.getByText('This screen ran into a problem and stopped.')).toBeInTheDocument();
    expect(screen.getByText('the list broke')).toBeInTheDocument();
    shouldThrow = false;
    fireEvent.click(screen.getByRole('button', { name: 'Open Connect' }));
    expect(screen.getByText(/screen mount/)).toBeInTheDocument();
  });

  it.each([
    ['throws while drawing', async () => ({ default: Fragile })],
    ['cannot be loaded', () => Promise.reject(new Error('the list broke'))],
  ])('takes over from the router when a route screen %s', async (_case, load) => {
    shouldThrow = true;
    const routes = routesFrom({ '../../app/circle/[id]/index.tsx': load });
    render(
      <I18nProvider>
        <ScreenErrorBoundary>
          <RouterProvider router={createMemoryRouter(routes, { initialEntries: ['/circle/7'] })} />
        </ScreenErrorBoundary>
      </I18nProvider>,
    );
    expect(
      await screen.findByText('This screen ran into a problem and stopped.'),
    ).toBeInTheDocument();
    expect(screen.getByText('the list broke')).toBeInTheDocument();
  });
});
