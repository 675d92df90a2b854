// Shared pieces of the connections screen tests: records, the provider's value and a router.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { I18nProvider } from '../foundation/i18n/I18nProvider';
import type { ConnectionsValue } from './ConnectionsProvider';
import { normalizeConnection, type Connection } from './records';

export function connection(fields: Record<string, unknown> = {}): Connection {
  return normalizeConnection({
    id: 'c-1',
    status: 'Accepted',
    other: { id: 'p-2', nickname: 'Moss' },
    createdUtc: '2027-03-04T10:00:00Z',
    updatedUtc: '2027-05-06T10:00:00Z',
    ...fields,
  });
}

export function providerValue(fields: Partial<ConnectionsValue> = {}): ConnectionsValue {
  return {
    ready: true,
    items: [],
    refreshing: false,
    loadingMore: false,
    hasMore: false,
    error: null,
    canWrite: true,
    refresh: vi.fn(async () => {}),
    loadMore: vi.fn(async () => {}),
    load: vi.fn(async (id: string) => connection({ id })),
    request: vi.fn(),
    accept: vi.fn(async (id: string) => connection({ id })),
    block: vi.fn(async () => {}),
    remove: vi.fn(async () => {}),
    clearError: vi.fn(),
    ...fields,
  };
}

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

export function openScreen(node: ReactNode, address = '/') {
  return render(
    <I18nProvider deviceTags={['en']}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path="*" element={node} />
        </Routes>
        <Address />
      </MemoryRouter>
    </I18nProvider>,
  );
}

// A promise the test settles when it chooses, to look at a screen while a call runs.
export function held<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}
