import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { I18nProvider } from '../i18n/I18nProvider';
import { EditableAvatar } from './EditableAvatar';
import { IdentityAvatar } from './IdentityAvatar';

describe('IdentityAvatar', () => {
  it('falls back to the initials when the picture fails to load', () => {
    const { container } = render(
      <IdentityAvatar name="Anna-Lena Schmidt" imageUrl="https://example.test/a.png" />,
      { wrapper: I18nProvider },
    );
    expect(screen.getByRole('img', { name: 'Anna-Lena Schmidt' })).toBeInTheDocument();
    fireEvent.error(container.querySelector('img')!);
    expect(container.querySelector('img')).toBeNull();
    expect(screen.getByText('AS')).toBeInTheDocument();
  });
});

describe('EditableAvatar', () => {
  it.each([
    ['offers to edit', {}, true, true],
    ['shows no strip when disabled', { disabled: true }, false, false],
    ['refuses presses while busy', { busy: true }, true, false],
    ['shows no strip when blocked but still answers', { blocked: true }, false, true],
  ])('%s', async (_case, props, strip, pressable) => {
    const onPress = vi.fn();
    render(
      <EditableAvatar name="Bo" accessibilityLabel="Change picture" onPress={onPress} {...props} />,
      { wrapper: I18nProvider },
    );
    expect(screen.queryByText('Edit') !== null).toBe(strip);
    await userEvent.click(screen.getByRole('button', { name: 'Change picture' }));
    expect(onPress).toHaveBeenCalledTimes(pressable ? 1 : 0);
  });
});
