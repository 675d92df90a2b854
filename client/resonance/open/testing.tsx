// Shared pieces of the open-resonance screen tests: records and a router around a screen.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { normalizeResonance, type Resonance } from './records';

export function resonance(fields: Record<string, unknown> = {}): Resonance {
  return normalizeResonance({
    id: 'r-1',
    other: { id: 'id-moss', nickname: 'Moss' },
    otherPlayerId: 'p-moss',
    contextKind: 'Circle',
    contextName: 'Climbers',
    strength: 80,
    state: 'Open',
    myIdentities: [{ id: 'id-fern', nickname: 'Fern' }],
    computedUtc: '2027-03-04T10:00:00Z',
    ...fields,
  });
}

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

export function openAt(path: string, address: string, node: ReactNode) {
  return render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path={path} element={node} />
          <Route path="*" element={null} />
        </Routes>
        <Address />
      </MemoryRouter>
    </I18nProvider>,
  );
}
