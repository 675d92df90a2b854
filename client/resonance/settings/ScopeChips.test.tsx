import { fireEvent, render, screen } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import type { Identity } from '../identity/identityRecord';
import type { Scope } from '../terms/scope';
import { CircleScopeChips, ScopeChips } from './ScopeChips';

const session = vi.hoisted(() => ({
  identity: { selected: null as Identity | null, identities: [] as Identity[] },
}));
vi.mock('../identity/IdentityProvider', () => ({ useIdentity: () => session.identity }));

const named = (id: string, name: string) => ({ id, name, imageUrl: null }) as Identity;
const chip = (name: string | RegExp) => screen.getByRole('button', { name });
const pressed = () =>
  screen
    .getAllByRole('button')
    .filter((button) => button.getAttribute('aria-pressed') === 'true')
    .map((button) => button.getAttribute('aria-label') ?? button.textContent);

function withI18n(node: React.ReactNode) {
  return render(<I18nProvider deviceTags={['en']}>{node}</I18nProvider>);
}

describe('ScopeChips', () => {
  it.each([
    ['a synced identity', named('id-7', 'Wren'), false],
    ['a local identity', named('local-abcd1234', 'Wren'), true],
  ])('with %s the identity chip is disabled: %s', (_, selected, disabled) => {
    session.identity.selected = selected;
    const onLevel = vi.fn();
    withI18n(<ScopeChips scope={{ scopeKind: 'Member', scopeId: 'p-1' }} onLevel={onLevel} />);
    expect(screen.getByRole('button', { name: /Wren/ }).hasAttribute('disabled')).toBe(disabled);
    fireEvent.click(chip('account defaults'));
    expect(onLevel).toHaveBeenCalledWith('member');
    expect(pressed()).toEqual(['account defaults']);
  });
});

describe('CircleScopeChips', () => {
  const circleScopes: [Scope['scopeKind'], string][] = [
    ['CircleMembership', 'Circle'],
    ['Identity', 'Fern'],
    ['Member', 'defaults'],
  ];

  it.each(circleScopes)('marks the %s chip', (scopeKind, label) => {
    session.identity.identities = [named('id-9', 'Fern')];
    withI18n(
      <CircleScopeChips scope={{ scopeKind, scopeId: 'x' }} identityId="id-9" onLevel={vi.fn()} />,
    );
    expect(pressed()).toEqual([label]);
  });

  it('offers no identity chip for an identity the member does not have, and none chosen while browsing', () => {
    session.identity.identities = [named('id-9', 'Fern')];
    const onLevel = vi.fn();
    withI18n(
      <CircleScopeChips
        scope={{ scopeKind: 'Identity', scopeId: 'id-3' }}
        identityId="id-3"
        onLevel={onLevel}
        browsing
      />,
    );
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Circle', 'defaults']);
    expect(pressed()).toEqual([]);
    fireEvent.click(chip('Circle'));
    expect(onLevel).toHaveBeenCalledWith('circle');
  });
});
