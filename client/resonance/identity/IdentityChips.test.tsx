import { fireEvent, render, screen } from '@testing-library/react';
import { I18nProvider } from '../../foundation/i18n/I18nProvider';
import { IdentityChips } from './IdentityChips';
import { fromServer, makeIdentity } from './identityRecord';

const ann = fromServer({ id: 'a', nickname: 'Ann' }, 1);
const bo = fromServer({ id: 'b', nickname: 'Bo' }, 1);
const local = makeIdentity('Cy');

function renderChips(props: { disabled?: boolean } = {}) {
  const onSelect = vi.fn();
  render(
    <I18nProvider deviceTags={['en']}>
      <IdentityChips identities={[ann, bo, local]} selectedId="a" onSelect={onSelect} {...props} />
    </I18nProvider>,
  );
  return onSelect;
}

describe('IdentityChips', () => {
  it('marks the selected chip, picks another and keeps a local identity out of reach', () => {
    const onSelect = renderChips();
    expect(screen.getByRole('button', { name: /Ann/ })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('button', { name: /Cy/ })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: /Bo/ }));
    expect(onSelect).toHaveBeenCalledWith('b');
  });

  it('disables every chip while the row is disabled', () => {
    renderChips({ disabled: true });
    for (const chip of screen.getAllByRole('button')) expect(chip).toBeDisabled();
  });
});
