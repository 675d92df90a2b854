// Renders a signed-out screen as the app would: translations, a router with the onboarding drafts,
// and a stand-in for the sign-in session whose calls the test controls.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../foundation/i18n/I18nProvider';
import { OnboardingDrafts } from './drafts/OnboardingDrafts';

export function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

export function renderAt(address: string, routes: Record<string, ReactNode>) {
  return render(
    <I18nProvider>
      <MemoryRouter initialEntries={[address]}>
        <OnboardingDrafts>
          <Routes>
            {Object.entries(routes).map(([path, element]) => (
              <Route key={path} path={path} element={element} />
            ))}
            <Route path="*" element={null} />
          </Routes>
          <Address />
        </OnboardingDrafts>
      </MemoryRouter>
    </I18nProvider>,
  );
}

export function jsonAnswer(status: number, body?: unknown) {
  return new Response(body === undefined ? '' : JSON.stringify(body), {
    status,
    headers: { 'Content-Type': 'application/json' },
  });
}
