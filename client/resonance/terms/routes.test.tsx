import { render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useParams, useSearchParams } from 'react-router';
import { termChildrenRoute, termRoute, termSettingsRoute } from './routes';
import { parseScope } from './scope';

const TRICKY = 'a/b?c#d %';

function ShowParams() {
  const { id } = useParams();
  const [query] = useSearchParams();
  return <output>{JSON.stringify({ id, ...Object.fromEntries(query) })}</output>;
}

// Opens the address in a router that has the term screens' routes and reads back what they get.
function paramsAt(address: string) {
  render(
    <MemoryRouter initialEntries={[address]}>
      <Routes>
        <Route path="/term/:id" element={<ShowParams />} />
        <Route path="/term/:id/children" element={<ShowParams />} />
        <Route path="/term/:id/settings" element={<ShowParams />} />
      </Routes>
    </MemoryRouter>,
  );
  return JSON.parse(screen.getByRole('status').textContent ?? '{}') as Record<string, string>;
}

describe('term routes', () => {
  const term = { id: TRICKY, name: 'Rock & roll #1?' };
  const scope = { scopeKind: 'Identity', scopeId: 'id/7' } as const;

  it.each([
    [
      'the term screen',
      termRoute(term, 'Skill', scope),
      { id: TRICKY, name: term.name, kind: 'Skill', scopeKind: 'Identity', scopeId: 'id/7' },
    ],
    [
      'the children screen',
      termChildrenRoute(term, 'all', 'Interest', scope),
      {
        id: TRICKY,
        name: term.name,
        kind: 'Interest',
        view: 'all',
        scopeKind: 'Identity',
        scopeId: 'id/7',
      },
    ],
    ['the settings screen', termSettingsRoute(term), { id: TRICKY, name: term.name }],
  ])('hand %s its parameters unchanged', (_, address, expected) => {
    expect(paramsAt(address)).toEqual(expected);
  });

  it('brings the scope back as it went out', () => {
    const params = paramsAt(termRoute(term, 'Skill', scope));
    expect(parseScope(params, 'player-1')).toEqual(scope);
  });
});
